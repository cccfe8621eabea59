#ifndef VANTREL_GDL90CONFIG_H
#define VANTREL_GDL90CONFIG_H

#include "AConfigProfile.h"

#include <string>

// Ready-made sensor profile: a GDL90 receiver on UDP port 4000 as the one sensor.
class GDL90Config : public AConfigProfile {
 public:
  GDL90Config(SensorManager* sensorHub, IProfileEnvironment* environment);
  // The receiver as the one sensor; for the flavours built on it.
  GDL90Config(SensorManager* sensorHub, IProfileEnvironment* environment, std::wstring name, std::wstring description,
              const std::string& iconFile);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
