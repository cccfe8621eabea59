#ifndef VANTREL_IAIRCRAFTMANAGER_H
#define VANTREL_IAIRCRAFTMANAGER_H

#include "IAircraft.h"

// The aircraft profiles as the panels and the procedure factories see them.
class IAircraftManager {
 public:
  virtual ~IAircraftManager() = default;
  virtual int getAircraftCount() = 0;
  // Null when there is no such profile.
  virtual IAircraft* getAircraft(int i) = 0;
  // The current profile's index; it need not name a profile (getAircraft then gives null).
  virtual int getCurrentAircraftIndex() = 0;
  // Whether the current profile is a helicopter; false without a current profile.
  bool isCurrentHelicopter() {
    IAircraft* current = getAircraft(getCurrentAircraftIndex());
    return current && current->getGlidePerformance().isHeli;
  }
  // Writes every profile with its checklists into the profiles store and, with toDisk, the store
  // to its file. False when the file was not written: the profiles in memory stay as they are.
  virtual bool saveAircrafts(bool toDisk) = 0;
};

#endif
