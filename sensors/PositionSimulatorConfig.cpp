/*
 * Offers flight planning as a profile: choosing it writes the simulation as the single sensor and
 * then applies the defaults.
 */
#include "PositionSimulatorConfig.h"

#include "IniFile.h"
#include "configProfiles.h"

PositionSimulatorConfig::PositionSimulatorConfig(SensorManager* sensorHub, IProfileEnvironment* environment)
    : AConfigProfile(sensorHub, environment, L"Flight Planning Mode\n(Position Simulation)",
                     L"In Flight Planning / Position Simulation Mode you can choose a location (e.g. airport, navaid, ...).\nThe position of this location is used for a simulated position.\nThis can be used to set the home airport as start location for flight planning.",
                     "media/posSimIcon.png") {}

bool PositionSimulatorConfig::OnConfigChosen(IniFile* ini) {
  // The name is spelled exactly as PositionSimulationSensorFactory::getName() returns it.
  writeSingleSensor(ini, "Position Simulation", 7);
  applyDefaults(ini);
  return true;
}
