#ifndef VANTREL_INTERNALSENSORCONFIG_H
#define VANTREL_INTERNALSENSORCONFIG_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the device's own sensors fused into attitude, heading and position.
class InternalSensorConfig : public AConfigProfile {
 public:
  InternalSensorConfig(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;

 private:
  bool gyroscope = false;
  bool accelerometer = false;
  bool magnetometer = false;
  bool gnss = false;
};

#endif
