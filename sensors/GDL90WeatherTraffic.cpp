/*
 * Offers a profile that pairs the device's own position sensors with a GDL90 receiver for weather
 * and traffic. The constructor probes which device sensors exist, and the choice later checks them
 * against the wanted use. Factories, choice and sensor check all come before the first write, so a
 * refusal at any of them leaves the settings unchanged.
 */
#include "GDL90WeatherTraffic.h"

#include "IProfileEnvironment.h"
#include "ISensorFactory.h"
#include "IniFile.h"
#include "SensorManager.h"
#include "configProfiles.h"
#include "diagnostics.h"

GDL90WeatherTraffic::GDL90WeatherTraffic(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Tablet/Phone + GDL90 Traffic/Weather",
                     L"Many GLD90 device don\'t provide position or attitude informations. Therefore it is useful to combine either the whole internal sensor fusion or the internal GPS/GNSS receiver only with the output of a GDL90 device for weather/traffic. If you choose this you get weather and traffic information from the GDL90 device (port 4000) while you get position and optional AHRS via your tablet/phone sensors.",
                     "media/combinationIcon.png") {
  environment->probeDeviceSensors(gyroscope, accelerometer, magnetometer, gnss);
}

bool GDL90WeatherTraffic::OnConfigChosen(IniFile* ini) {
  const int flightState = findSensorFactory(hub()->getSensorFactories(), FLIGHT_STATE_FACTORY);
  const int gdl90 = findSensorFactory(hub()->getSensorFactories(), GDL90_FACTORY);
  if (flightState < 0 || gdl90 < 0) {
    diag("Fatal error: SensorFactories not found.\n");
    return false;
  }
  const int choice = environment->chooseFromList(L"Please select your prefered Tablet/Phone sensor usage:",
                                                 {L"Tablet/Phone Sensors with AHRS", L"GPS/GNNS only", L"Cancel"});
  if (choice != 0 && choice != 1) return false;
  // Only the AHRS choice goes through the sensor check; with the receiver-only choice
  // handleSensors is not called.
  if (choice == 0 && !handleSensors(environment, gyroscope, accelerometer, magnetometer, gnss)) return false;
  deleteAllSensorConfigs(ini);
  ini->set("", "SensorCount", "3");
  ini->set("S1", "FactoryName", FLIGHT_STATE_FACTORY);
  ini->set("S1", "FactoryIndex", std::to_string(flightState));
  ini->set("S1", "configMode", choice == 0 ? "INTERNAL_AHRS" : "INTERNAL_GNSS_ONLY");
  setFlightStateIMUDefaultValues("S1", ini);
  applyDefaults(ini);
  ini->set("S2", "FactoryName", GDL90_FACTORY);
  ini->set("S2", "FactoryIndex", std::to_string(gdl90));
  ini->set("S2", "port", "4000");
  ini->set("S2", "flavor", "Generic");
  // Both keys name sensor 2, the GDL90 section written above. They are set after applyDefaults so
  // that these values stand whatever that call stored.
  ini->set("", "D15", "2");
  ini->set("", "D18", "2");
  return true;
}
