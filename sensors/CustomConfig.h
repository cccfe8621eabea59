#ifndef VANTREL_CUSTOMCONFIG_H
#define VANTREL_CUSTOMCONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the full sensor set-up screen.
class CustomConfig : public AConfigProfile {
 public:
  CustomConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
