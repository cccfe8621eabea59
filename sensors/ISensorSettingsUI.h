#ifndef VANTREL_ISENSORSETTINGSUI_H
#define VANTREL_ISENSORSETTINGSUI_H

class IniFile;

// The screens that edit the sensor part of the settings: the chooser of ready-made profiles and
// the detailed set-up screen.
class ISensorSettingsUI {
 public:
  virtual ~ISensorSettingsUI() = default;
  // Runs the profile chooser on the settings; they are either unchanged or rewritten and saved.
  virtual void chooseSensorConfigOverride(IniFile* config) = 0;
  // Runs the set-up screen; true when the user accepted (the caller saves).
  virtual bool selectSensorSettings(IniFile* config) = 0;
  // The defaults of the settings were rewritten under the running set-up screen.
  virtual void onDefaultsWritten(IniFile* config) = 0;
  virtual void onScreenChanged() = 0;
};

#endif
