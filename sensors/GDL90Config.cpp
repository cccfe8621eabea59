/*
 * Offers a profile whose single sensor is a GDL90 receiver. The factory is looked up before the
 * stored sensors are deleted, so when it is not available the settings stay as they were.
 */
#include "GDL90Config.h"

#include "IniFile.h"
#include "configProfiles.h"

GDL90Config::GDL90Config(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Generic GDL90 Device",
                     L"A GDL90 device can provide (depending on your device) position, attitude, heading, weather and traffic data. GDL90 is a common protocol which is supported by many devices. For calibration procedures please contact the manufacturer of your device. In case de-facto standard compliant GDL90 messages are used it is possible to use a GDL90 device together with Vantrel. Port 4000 is used by default. For other ports choose the \"Custom\" profile and set up the device there.",
                     "media/gdl90Icon.png") {}

// Lets a derived profile bring its own name, description and icon. Unless it also overrides
// OnConfigChosen, choosing it stores the generic receiver with port 4000.
GDL90Config::GDL90Config(SensorManager* sensorHub, IProfileEnvironment* environment, std::wstring name, std::wstring description,
                         const std::string& iconFile)
    : AConfigProfile(sensorHub, environment, std::move(name), std::move(description), iconFile) {}

bool GDL90Config::OnConfigChosen(IniFile* ini) {
  const int factory = requireFactory(GDL90_FACTORY);
  if (factory < 0) return false;
  deleteAllSensorConfigs(ini);
  writeSingleSensor(ini, GDL90_FACTORY, factory);
  ini->set("S1", "port", "4000");
  ini->set("S1", "flavor", "Generic");
  applyDefaults(ini);
  return true;
}
