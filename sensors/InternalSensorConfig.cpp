/*
 * Offers the device's built-in sensors as the source of attitude, heading and position. The
 * constructor probes which of them exist, and choosing the profile passes these findings to
 * handleSensors before the settings are written.
 */
#include "InternalSensorConfig.h"

#include "IProfileEnvironment.h"
#include "IniFile.h"
#include "configProfiles.h"

InternalSensorConfig::InternalSensorConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Tablet/Phone Sensors\n(AHRS)",
                     L"Many modern tablets/smartphones are not only equipped with a GNSS/GPS receiver but also with a gyroscope, accelerometer and magnetometer. If you have all these sensors our sensor fusion algorithms can calculate the full pose (Attitude/Heading/Position) of your aircraft even without external sensors.\nIf you use internal sensors it is very important not to move your device during flight and to calibrate your sensors before takeoff.",
                     "media/tabletIcon.png") {
  environment->probeDeviceSensors(gyroscope, accelerometer, magnetometer, gnss);
}

bool InternalSensorConfig::OnConfigChosen(IniFile* ini) {
  // A false answer ends the choice here, before writeFlightStateSensor gets to touch the settings.
  if (!handleSensors(environment, gyroscope, accelerometer, magnetometer, gnss)) return false;
  return writeFlightStateSensor(ini, "INTERNAL_AHRS");
}
