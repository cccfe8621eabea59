#ifndef VANTREL_GDL90WEATHERTRAFFIC_H
#define VANTREL_GDL90WEATHERTRAFFIC_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the device's own sensors for position and attitude with a GDL90 receiver for traffic and weather.
class GDL90WeatherTraffic : public AConfigProfile {
 public:
  GDL90WeatherTraffic(SensorManager* sensorHub, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;

 private:
  bool gyroscope = false;
  bool accelerometer = false;
  bool magnetometer = false;
  bool gnss = false;
};

#endif
