#ifndef VANTREL_ISENSORHUBCONTROL_H
#define VANTREL_ISENSORHUBCONTROL_H

#include <string>

class IniFile;
class IRadioManager;

// What the main menu does with the hub as a whole: loads the sensors anew, runs the default
// attitude sensor's calibration, shuts the sensors and the system down, and finds the radios the
// pilot switches.
class ISensorHubControl {
 public:
  virtual ~ISensorHubControl() = default;
  virtual void unload() = 0;
  // With offerProfiles the profile chooser runs on the settings first.
  virtual void loadSensorSettingsFromIni(IniFile* config, bool offerProfiles) = 0;
  // What the calibration button is called: the default attitude sensor's own label, empty for the
  // standard one. False while no sensors are loaded.
  virtual bool getCalibrationLabel(std::wstring& label) const = 0;
  virtual bool OnCalibrationButtonPressed() = 0;
  // Every sensor's shut-down hook, then the system's shut-down program.
  virtual void tryShutdown() = 0;
  virtual IRadioManager* getActiveRadioManager() const = 0;
};

#endif
