#ifndef VANTREL_LEVILCONFIG_H
#define VANTREL_LEVILCONFIG_H

#include "GDL90Config.h"

// Ready-made sensor profile: a GDL90 receiver of the Levil flavour on its own port.
class LevilConfig : public GDL90Config {
 public:
  LevilConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
