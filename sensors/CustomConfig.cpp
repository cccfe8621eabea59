/*
 * Leaves the set-up to the user: instead of writing a ready-made sensor, it hands the settings to
 * the hub's selection.
 */
#include "CustomConfig.h"

#include "ISensorFactory.h"
#include "IniFile.h"
#include "SensorManager.h"
#include "configProfiles.h"

CustomConfig::CustomConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Custom",
                     L"Select the \"Custom\" configuration in case you need a more sophisticated sensor configuration, e.g. combinations of multiple sensor data sources, etc..).",
                     "") {}

bool CustomConfig::OnConfigChosen(IniFile* ini) {
  // The hub's answer is passed on, so the result depends on the selection.
  return hub()->selectSensorSettings(ini);
}
