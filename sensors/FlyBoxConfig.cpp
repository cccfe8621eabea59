/*
 * Offers a profile with an autopilot box as the single sensor: choosing it asks the user nothing,
 * writes the sensor entry first and the defaults after it, and reports success on every path.
 */
#include "FlyBoxConfig.h"

#include "IniFile.h"
#include "configProfiles.h"

FlyBoxConfig::FlyBoxConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Flybox Autopilot + Sensors",
                     L"A Flybox Autopilot can be connected with Vantrel. This makes it possible that your aircraft automatically follows the flightplan / procedures set up inside Vantrel. Pose Information (Position and Attitude) can also be used from the connected Flybox device.",
                     "media/flyboxIcon.png") {}

bool FlyBoxConfig::OnConfigChosen(IniFile* ini) {
  writeSingleSensor(ini, "Flybox Autopilot + Sensors", 3);
  applyDefaults(ini);
  return true;
}
