/*
 * Specialises the GDL90 profile with its own name, feature text and icon, and marks the sensor
 * section it produces with a flavor.
 */
#include "TalosConfig.h"

#include "IniFile.h"
#include "configProfiles.h"

TalosConfig::TalosConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : GDL90Config(sensorHub, environment, L"TalosVerovaza Device",
                  std::wstring(L"TalosVerovaza Devices Features:\n\n-ADAHRS (Air Data Attitude and Heading Reference System)\n-GNSS\n-ADS-B dual frequency receiver (Traffic and Weather)\n-AoA (Sensorless Angle of Attack with visual indication and aural warning)\n-Tethered USB connection to the tablet/smartphone for safer connection and charging\n-Internal backup battery (PRO models)\n-Fully integrated in \"") + PRODUCT_TITLE + L"\".\n",
                  "media/talosIcon.png") {}

// The base class goes first; if it returns false, the settings get no flavor and the refusal is
// passed on.
bool TalosConfig::OnConfigChosen(IniFile* ini) {
  if (!GDL90Config::OnConfigChosen(ini)) return false;
  ini->set("S1", "flavor", "Talos");
  return true;
}
