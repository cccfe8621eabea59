#ifndef VANTREL_PLACEHOLDERAIRCRAFT_H
#define VANTREL_PLACEHOLDERAIRCRAFT_H

#include "IAircraft.h"

#include <vector>

// Stands in for an aircraft profile until the profiles are part of the build: a name, its
// checklists, which can be shown, created and removed but not edited, since the checklist editor
// belongs to the profiles (every edit is refused, as if cancelled), the stored V-speeds and glide
// values.
class PlaceholderAircraft : public IAircraft {
 public:
  PlaceholderAircraft(std::string name, std::vector<CheckList> lists, int vno = -1, VSpeeds speeds = {})
      : name(std::move(name)), lists(std::move(lists)), vno(vno), speeds(speeds) {}

  std::string getName() override { return name; }
  GlidePerformance getGlidePerformance() override { return glide; }
  void setGlidePerformance(const GlidePerformance& performance) { glide = performance; }
  int getCheckListCount() override { return static_cast<int>(lists.size()); }
  const CheckList& getCheckList(int i) override { return lists.at(static_cast<size_t>(i)); }
  int createCheckList() override;
  bool editCheckList(int i) override;
  void removeCheckList(int i) override;
  int getVno() override { return vno; }
  VSpeeds getVSpeeds() override { return speeds; }

  const std::vector<CheckList>& getCheckLists() const { return lists; }

 private:
  std::string name;
  std::vector<CheckList> lists;
  int vno;
  GlidePerformance glide;
  VSpeeds speeds;
};

#endif
