#ifndef VANTREL_INTERNALGNSSCONFIG_H
#define VANTREL_INTERNALGNSSCONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the device's own GNSS receiver without attitude.
class InternalGNSSConfig : public AConfigProfile {
 public:
  InternalGNSSConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
