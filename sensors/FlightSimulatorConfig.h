#ifndef VANTREL_FLIGHTSIMULATORCONFIG_H
#define VANTREL_FLIGHTSIMULATORCONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: flightGear or X-Plane as the one sensor.
class FlightSimulatorConfig : public AConfigProfile {
 public:
  FlightSimulatorConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
