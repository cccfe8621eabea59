/*
 * In-memory aircraft and their manager, for tests that need a current aircraft without stored
 * profiles. A test fills the vector and sets the index itself; the index is checked only when an
 * aircraft is fetched.
 */
#ifndef VANTREL_TEST_AIRCRAFTPROFILES_H
#define VANTREL_TEST_AIRCRAFTPROFILES_H

#include "IAircraft.h"
#include "IAircraftManager.h"

#include <string>
#include <vector>

// Aircraft profiles that have only a name, a Vno and glide figures; the current one is chosen by
// index.
struct Profile : IAircraft {
  explicit Profile(int vno) : vno(vno) {}
  std::string getName() override { return "profile"; }
  int getCheckListCount() override { return 0; }
  const CheckList& getCheckList(int) override { return none; }
  int createCheckList() override { return -1; }
  bool editCheckList(int) override { return false; }
  void removeCheckList(int) override {}
  int getVno() override { return vno; }
  VSpeeds getVSpeeds() override { return {}; }
  GlidePerformance getGlidePerformance() override { return glide; }
  int vno;
  GlidePerformance glide;
  CheckList none;
};

struct Profiles : IAircraftManager {
  int getAircraftCount() override { return static_cast<int>(profiles.size()); }
  IAircraft* getAircraft(int i) override {
    // The address points into the vector, so adding a profile later can move the elements and
    // leave it dangling.
    return i >= 0 && i < getAircraftCount() ? &profiles[static_cast<size_t>(i)] : nullptr;
  }
  int getCurrentAircraftIndex() override { return current; }
  bool saveAircrafts(bool) override { return true; }
  std::vector<Profile> profiles;
  // -1 selects no aircraft, since getAircraft(-1) gives null.
  int current = -1;
};

#endif
