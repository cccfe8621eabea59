/*
 * Supplies the texts and icon for running on the device's own GNSS receiver and, once chosen,
 * stores the flight state sensor under "INTERNAL_GNSS_ONLY".
 */
#include "InternalGNSSConfig.h"

#include "IniFile.h"
#include "configProfiles.h"

InternalGNSSConfig::InternalGNSSConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Int. GPS/GNSS only\n(no AHRS)",
                     std::wstring(L"If you choose to use GNSS/GPS only you can still use all visualizations of \"") + PRODUCT_TITLE + L"\" but the attitude indication will always indicate straight and level. Nevertheless Vantrel is still a very useful EFIS application even without attitude indication. Here you can use the tablet\'s/phone\'s GNSS receiver.",
                     "media/gnssIcon.png") {}

bool InternalGNSSConfig::OnConfigChosen(IniFile* ini) {
  // No device sensors are checked first; the answer is whatever the write reports.
  return writeFlightStateSensor(ini, "INTERNAL_GNSS_ONLY");
}
