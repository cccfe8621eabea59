#ifndef VANTREL_PILOTAWARECONFIG_H
#define VANTREL_PILOTAWARECONFIG_H

#include "GDL90Config.h"

// Ready-made sensor profile: a GDL90 receiver of the PilotAware flavour.
class PilotAwareConfig : public GDL90Config {
 public:
  PilotAwareConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
