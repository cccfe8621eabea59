/*
 * Offers a profile whose single sensor is one of two flight simulators. The user's choice and the
 * factory lookup both come before the first write, so a cancelled or impossible choice leaves the
 * stored sensors untouched.
 */
#include "FlightSimulatorConfig.h"

#include "IProfileEnvironment.h"
#include "ISensorFactory.h"
#include "IniFile.h"
#include "SensorManager.h"
#include "configProfiles.h"

FlightSimulatorConfig::FlightSimulatorConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Flight Simulator",
                     L"You can use a flight simulator to use Vantrel at home. Currently XPlane and FlightGear are supported: "
                     L"the simulator sends its flight data over the network to UDP port 49000 (XPlane) or 6789 "
                     L"(FlightGear, with the 168-byte instrument protocol) of this computer.",
                     "media/gamepadIcon.png") {}

bool FlightSimulatorConfig::OnConfigChosen(IniFile* ini) {
  const int choice =
      environment->chooseFromList(L"Please select your Flight Simulator:", {L"FlightGear", L"XPlane", L"Cancel"});
  // Index 2 is Cancel. Other values, such as -1, are refused as well, since the next line would
  // take them for XPlane.
  if (choice != 0 && choice != 1) return false;
  const std::string name = choice == 0 ? "FlightGear Flight Simulator" : "XPlane Flight Simulator";
  const int factory = findSensorFactory(hub()->getSensorFactories(), name);
  if (factory < 0) return false;
  deleteAllSensorConfigs(ini);
  writeSingleSensor(ini, name, factory);
  applyDefaults(ini);
  return true;
}
