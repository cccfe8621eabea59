#ifndef VANTREL_IAIRCRAFT_H
#define VANTREL_IAIRCRAFT_H

#include <string>
#include <vector>

// One checklist of an aircraft profile: its name and its lines, in order (UTF-8).
struct CheckList {
  std::string name;
  std::vector<std::string> items;
};

// An aircraft profile's V-speeds in knots, as the profiles store them (a missing one reads 0).
struct VSpeeds {
  int vso = 0;
  int vs = 0;
  int vfe = 0;
  int vno = 0;
  int vne = 0;
  int vsse = 0;
};

// What the glide instruments and the side view read of an aircraft profile, as the profiles store
// it (a missing value reads 0).
struct GlidePerformance {
  // Minimum-sink and best-glide speeds, knots.
  int vbe = 0;
  int vbg = 0;
  // N of the glide ratio 1:N.
  double inverseGlideRatio = 0.0;
  bool isHeli = false;
};

// One aircraft profile as the panels and the procedure factories see it: its name, its
// checklists, which the profile creates, edits in its own editor and removes, and its speeds.
// Indexes count from 0.
class IAircraft {
 public:
  virtual ~IAircraft() = default;
  // UTF-8.
  virtual std::string getName() = 0;
  // The glide speeds and ratio, and whether it is a helicopter; none unless the profile has them.
  virtual GlidePerformance getGlidePerformance() { return {}; }
  virtual int getCheckListCount() = 0;
  // i from 0 to getCheckListCount() - 1.
  virtual const CheckList& getCheckList(int i) = 0;
  // Appends an empty checklist and returns its index.
  virtual int createCheckList() = 0;
  // Runs the checklist editor modally; true when the user confirmed.
  virtual bool editCheckList(int i) = 0;
  // An index out of range is ignored.
  virtual void removeCheckList(int i) = 0;
  // The maximum structural cruising speed in knots; negative when the profile has none.
  virtual int getVno() = 0;
  // The speeds of the airspeed indicator's scale and bands.
  virtual VSpeeds getVSpeeds() = 0;
};

#endif
