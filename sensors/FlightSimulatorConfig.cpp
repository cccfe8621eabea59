#include "FlightSimulatorConfig.h"

#include "IProfileEnvironment.h"
#include "ISensorFactory.h"
#include "IniFile.h"
#include "SensorManager.h"
#include "configProfiles.h"

FlightSimulatorConfig::FlightSimulatorConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Flight Simulator",
                     L"You can use a flight simulator to use Vantrel at home. Currently XPlane and FlightGear is supported. Please also read the manual chapter \"3.4.4 Connect with Flight Simulators\" for more detailed information on how to set up the flight simulators.",
                     "media/gamepadIcon.png") {}

bool FlightSimulatorConfig::OnConfigChosen(IniFile* ini) {
  const int choice =
      environment->chooseFromList(L"Please select your Flight Simulator:", {L"FlightGear", L"XPlane", L"Cancel"});
  if (choice != 0 && choice != 1) return false;
  const std::string name = choice == 0 ? "FlightGear Flight Simulator" : "XPlane Flight Simulator";
  const int factory = findSensorFactory(hub()->getSensorFactories(), name);
  if (factory < 0) return false;
  deleteAllSensorConfigs(ini);
  writeSingleSensor(ini, name, factory);
  applyDefaults(ini);
  return true;
}
