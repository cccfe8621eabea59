/*
 * Sets up a single sensor with no dialog of its own: choosing the profile writes that sensor to
 * the settings, adds the defaults and reports success.
 */
#include "Brimolith2Config.h"

#include "IniFile.h"
#include "configProfiles.h"

Brimolith2Config::Brimolith2Config(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Quorvo Verovaza\nPFD/Brimolith2",
                     std::wstring(L"Connection to latest Brimolith or built in glass cockpit sensors by Quorvo Verovaza made for \"") + PRODUCT_TITLE + L"\"\n\nMain Features:\n- GNSS (GPS, Galileo, Beidou, Glonass, EGNOS, WAAS)\n- ADS-B (weather and traffic) in and FLARM (traffic) in/out\n- AHRS (attitude heading reference system)\n- Pitot / Static system connection\n- connectivity to engine sensors\n- Autopilot connectivity\n- ILS (localizer and glideslope) reception",
                     "media/icon.png") {}

bool Brimolith2Config::OnConfigChosen(IniFile* ini) {
  writeSingleSensor(ini, "VOZ Azezade / Brimolith 2", 9);
  // Works on the same settings object, once the sensor entry has been written.
  applyDefaults(ini);
  return true;
}
