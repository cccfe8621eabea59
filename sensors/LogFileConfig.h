#ifndef VANTREL_LOGFILECONFIG_H
#define VANTREL_LOGFILECONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: replay of a recorded flight; the replay factory lets the user choose the recording.
class LogFileConfig : public AConfigProfile {
 public:
  LogFileConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;
};

#endif
