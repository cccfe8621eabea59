#ifndef VANTREL_FLYBOXCONFIG_H
#define VANTREL_FLYBOXCONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the autopilot box as the one sensor.
class FlyBoxConfig : public AConfigProfile {
 public:
  FlyBoxConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
