/*
 * Builds on the GDL90 profile: the base class does the choosing, then two values in section S1 are
 * replaced.
 */
#include "LevilConfig.h"

#include "IniFile.h"

LevilConfig::LevilConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : GDL90Config(sensorHub, environment, L"Levil Aviation Device",
                  L"Levil devices turn Vantrel into the ultimate Glass Cockpit by providing real-time sensor data from the pitot-static system, AHRS, WAAS GPS and optional ADS-B traffic information. All flight parameters are stored inside the Levil devices for further review.",
                  "media/levilIcon.png") {}

bool LevilConfig::OnConfigChosen(IniFile* ini) {
  if (!GDL90Config::OnConfigChosen(ini)) return false;
  // Set after the base call, so that nothing it stores in S1 can overwrite them.
  ini->set("S1", "port", "43211");
  ini->set("S1", "flavor", "Levil");
  return true;
}
