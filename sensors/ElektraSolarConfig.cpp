/*
 * Writes a fixed set-up for one network sensor, then the defaults, and reports success.
 */
#include "ElektraSolarConfig.h"

#include "IniFile.h"
#include "configProfiles.h"

ElektraSolarConfig::ElektraSolarConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Elektra Solar Interface",
                     L"A connection to certain electric aircrafts from Elektra Solar.",
                     "media/elektrasolar.png") {}

bool ElektraSolarConfig::OnConfigChosen(IniFile* ini) {
  writeSingleSensor(ini, "RPCSensor", 8);
  ini->set("S1", "flavor", "Elektra Solar");
  // The loopback address: the sensor talks to a program on the same device.
  ini->set("S1", "ipAddress", "127.0.0.1");
  ini->set("S1", "port", "48753");
  applyDefaults(ini);
  return true;
}
