#ifndef VANTREL_IAIRCRAFTMANAGER_H
#define VANTREL_IAIRCRAFTMANAGER_H

class IAircraft;

// The aircraft profiles as the checklist panel sees them.
class IAircraftManager {
 public:
  virtual ~IAircraftManager() = default;
  virtual int getAircraftCount() = 0;
  // Null when there is no such profile.
  virtual IAircraft* getAircraft(int i) = 0;
  // -1 when none is chosen.
  virtual int getCurrentAircraftIndex() = 0;
  // Writes every profile with its checklists to the profiles file at once (the panels pass true).
  // False when the file was not written: the profiles in memory stay as they are.
  virtual bool saveAircrafts(bool flag) = 0;
};

#endif
