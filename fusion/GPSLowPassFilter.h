#ifndef VANTREL_GPSLOWPASSFILTER_H
#define VANTREL_GPSLOWPASSFILTER_H

#include "FilteredGPSData.h"
#include "GPS_Data.h"

#include <deque>

// Smooths GPS fixes: the fixes of the last three sigma seconds give the position, altitude, ground
// speed and ground track of the newest fix as Gaussian-weighted means (the newest weighs most);
// everything else in the record is the newest fix's. Positions and velocities are averaged as
// vectors, so tracks of 350 and 10 degrees average to 0.
class GPSLowPassFilter {
 public:
  explicit GPSLowPassFilter(double sigma);

  // The filtered record after taking the fix; a fix with the output's time stamp changes nothing,
  // and one older than the newest stored fix starts the history afresh.
  GPS_Data filter(GPS_Data* fix);
  // Takes the newest stored fix back out (a fix that a later check rejected).
  GPS_Data popLast();

 private:
  void recalculateLowPass();

  std::deque<FilteredGPSData> samples;
  const double sigma;
  const int windowMs;
  GPS_Data output;
};

#endif
