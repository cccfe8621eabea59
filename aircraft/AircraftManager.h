#ifndef VANTREL_AIRCRAFTMANAGER_H
#define VANTREL_AIRCRAFTMANAGER_H

#include "Aircraft.h"
#include "IAircraftManager.h"
#include "IAircraftSource.h"
#include "IniFile.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ICheckListEditor;
class IUserNotice;
struct IniRecovery;

// What the profiles use of the program around them; each may be empty.
struct AircraftManagerServices {
  // data/aircrafts.ini.
  std::string path;
  // The profiles file that restoring the defaults writes.
  std::string standardProfiles;
  // Told the current profile (or null) whenever the profiles were loaded: the sensors.
  std::function<void(Aircraft*)> tellSensors;
  // Where the profiles' checklists are edited.
  ICheckListEditor* checkListEditor = nullptr;
  // Told of a profiles file that could not be read whole.
  IUserNotice* notices = nullptr;
};

// The pilot's aircraft profiles: data/aircrafts.ini held whole in memory ("aircraftCount",
// "currentAircraft", one section A<i> per profile and the profiles' engine and CAN sections), the
// profile objects made from it, which of them is current, and the exchange of the whole file as
// text. Changes stay in memory until saveAircrafts(true); a save keeps the last good copy beside
// the file. Profile pointers stay valid until the next load or until that profile is removed.
// Main thread only.
class AircraftManager : public IAircraftManager, public IAircraftSource {
 public:
  // Reads the file (a damaged one is kept aside and its last good copy read, and the pilot told)
  // and loads it.
  explicit AircraftManager(AircraftManagerServices services);
  AircraftManager(const AircraftManager&) = delete;
  AircraftManager& operator=(const AircraftManager&) = delete;

  // IAircraftManager.
  int getAircraftCount() override { return static_cast<int>(aircraft.size()); }
  IAircraft* getAircraft(int i) override { return getProfile(i); }
  int getCurrentAircraftIndex() override { return currentAircraftIndex; }
  // Rewrites the profiles into the store (the old A<i> sections go first); with toDisk also the
  // file. False, and said in the log, when the file could not be written.
  bool saveAircrafts(bool toDisk) override;

  // IAircraftSource.
  Aircraft* getCurrentAircraft() override { return getProfile(currentAircraftIndex); }
  bool getCurrentIdentity(uint32_t& icaoAddress, std::string& callsign) override;

  Aircraft* getProfile(int i) const;
  // Makes the profile at i current (it need not exist) and tells the processor.
  void setCurrentAircraftIndex(int i);
  // The profiles anew from the store; the sensors and the processor hear of the current one.
  void extractIniValues();
  // Appends the profile (whose section the caller wrote already) and makes it current; its index.
  int addAircraft(std::unique_ptr<Aircraft> profile);
  // Removes the profile with its engine and CAN sections from the store; an index out of range
  // does nothing. The current index stays as it is.
  void removeAircraft(int index);
  // Replaces everything by the standard profiles file, writes it and loads it; false when the
  // file could not be written.
  bool restoreDefaultAircraft();
  // The store read again from the file, and loaded: what was changed in memory is dropped.
  void reloadFromDisk();
  // Called at once with the current profile, and whenever the current profile changes.
  void setAircraftProcessor(std::function<void(Aircraft*)> processor);

  // The whole profiles file as text, brought up to date from the profiles first.
  std::string exportData();
  // Takes a text exportData made here or elsewhere: merge keeps the own profiles and adds the
  // received ones whose names are new (with their engine and CAN sections, under fresh links) and
  // the received checklists of profiles with a known name; otherwise the text replaces everything.
  // A text that does not read whole, without profiles or without the section of one of the profiles
  // it counts is refused: nothing changes. Then the profiles are loaded and written as loaded (with
  // the engine set a profile without one was given), so that they read back the same after a
  // restart; false (and said in the log) when anything failed.
  bool importData(const std::string& text, bool merge);

  IniFile& getStore() { return *store; }
  const std::string& getPath() const { return services.path; }

 private:
  void mergeProfiles(const IniFile& received);
  void mergeCheckLists(const IniFile::Section& received, const std::string& local);
  void addReceivedProfile(const IniFile& received, const std::string& section, const std::string& local);
  bool writeFile();
  // Tells the log and the pilot of a profiles file that could not be read whole.
  void tellDamage(const IniRecovery& read) const;

  AircraftManagerServices services;
  std::unique_ptr<IniFile> store;
  std::vector<std::unique_ptr<Aircraft>> aircraft;
  int currentAircraftIndex = -1;
  std::function<void(Aircraft*)> processor = [](Aircraft*) {};
};

#endif
