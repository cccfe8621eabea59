#ifndef VANTREL_PLACEHOLDERAIRCRAFTMANAGER_H
#define VANTREL_PLACEHOLDERAIRCRAFTMANAGER_H

#include "IAircraftManager.h"
#include "PlaceholderAircraft.h"

#include <memory>
#include <string>
#include <vector>

class IniFile;

// Stands in for the aircraft profiles until they are part of the build: the names, checklists and
// Vno of the profiles in data/aircrafts.ini ("aircraftCount", "currentAircraft" and the sections
// A<i>), whose checklists it writes back into that file, leaving every other key as it is.
class PlaceholderAircraftManager : public IAircraftManager {
 public:
  // Reads the profiles file; a missing file holds no profiles.
  explicit PlaceholderAircraftManager(std::string path);
  // The profiles of a store read already, written to path.
  PlaceholderAircraftManager(const IniFile& profiles, std::string path);

  int getAircraftCount() override { return static_cast<int>(aircraft.size()); }
  IAircraft* getAircraft(int i) override;
  int getCurrentAircraftIndex() override { return current; }
  // Refused (and said in the log) while the file cannot be read whole, so that nothing of it is
  // lost.
  bool saveAircrafts(bool flag) override;

  // Every profile's checklists into the store.
  void writeCheckLists(IniFile& profiles) const;

 private:
  void read(const IniFile& profiles);

  std::string path;
  // Null where the file names a profile without its section.
  std::vector<std::unique_ptr<PlaceholderAircraft>> aircraft;
  int current = -1;
};

#endif
