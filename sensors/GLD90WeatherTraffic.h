#ifndef VANTREL_GLD90WEATHERTRAFFIC_H
#define VANTREL_GLD90WEATHERTRAFFIC_H

#include "AConfigProfile.h"

// Ready-made sensor profile: the device's own sensors for position and attitude with a GDL90 receiver for traffic and weather.
class GLD90WeatherTraffic : public AConfigProfile {
 public:
  GLD90WeatherTraffic(Context* context, IProfileEnvironment* environment);
  bool OnConfigChosen(IniFile* ini) override;

 private:
  bool gyroscope = false;
  bool accelerometer = false;
  bool magnetometer = false;
  bool gnss = false;
};

#endif
