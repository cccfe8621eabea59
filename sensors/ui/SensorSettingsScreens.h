#ifndef VANTREL_SENSORSETTINGSSCREENS_H
#define VANTREL_SENSORSETTINGSSCREENS_H

#include "ISensorSettingsUI.h"
#include "SensorConfigChooser.h"
#include "SensorSetupScreen.h"

// The hub's two settings screens on the engine's GUI: the profile chooser and the set-up screen,
// whose window is built hidden here and rebuilt after every screen change.
class SensorSettingsScreens : public ISensorSettingsUI {
 public:
  SensorSettingsScreens(Context* context, SensorManager* hub, IModalScreenHost* host, IPanelNotices* panels)
      : chooser(context, hub, host), setup(context, hub, host, panels) {}

  void chooseSensorConfigOverride(IniFile* config) override { chooser.run(config); }
  bool selectSensorSettings(IniFile* config) override { return setup.run(config); }
  void onDefaultsWritten(IniFile* config) override { setup.showStoredDefault(*config); }
  void onScreenChanged() override { setup.onScreenChanged(); }

  SensorConfigChooser chooser;
  SensorSetupScreen setup;
};

#endif
