#ifndef VANTREL_POSITIONSIMULATORCONFIG_H
#define VANTREL_POSITIONSIMULATORCONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: flight planning on a simulated position.
class PositionSimulatorConfig : public AConfigProfile {
 public:
  PositionSimulatorConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
