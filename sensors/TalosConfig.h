#ifndef VANTREL_TALOSCONFIG_H
#define VANTREL_TALOSCONFIG_H

#include "GDL90Config.h"

// Ready-made sensor profile: a GDL90 receiver of the Talos flavour.
class TalosConfig : public GDL90Config {
 public:
  TalosConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
