#ifndef VANTREL_ELEKTRASOLARCONFIG_H
#define VANTREL_ELEKTRASOLARCONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the network sensor in its electric-aircraft flavour.
class ElektraSolarConfig : public AConfigProfile {
 public:
  ElektraSolarConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
