#ifndef VANTREL_EXTENDEDACCELERATIONSUBFILTER_H
#define VANTREL_EXTENDEDACCELERATIONSUBFILTER_H

#include "GPSFixHistory.h"
#include "IGPSSubfilter.h"
#include "SampleList.h"

#include <vector3d.h>

#include <deque>
#include <memory>

// Compares the acceleration that three successive fixes imply with what the accelerometer measured
// over the same interval, and watches the direction of the GPS-derived specific force.
class ExtendedAccelerationSubfilter : public IGPSSubfilter {
 public:
  // maxAcc in m/s²: the allowed difference is maxAcc / (seconds between calls)².
  explicit ExtendedAccelerationSubfilter(double maxAcc);

  // Every accelerometer vector (device frame) with the fusion time, before the filter is asked.
  void setRelativeAcceleration(irr::core::vector3d<double> acc, double time);

  bool accept(double now, GPS_Data* fix) override;
  // Forgets the stored fixes and the direction; the rating and the histories stay.
  void reset() override;
  int getGPSQualityRating() override { return gpsQualityRating; }

 private:
  struct AccSample {
    irr::core::vector3d<double> value;
    double time;
  };

  bool refuse();
  // The length of the mean accelerometer vector over [from, to] by the trapezoid rule; the samples
  // before `consumedBefore` are dropped on the way.
  double meanAccelerometerLength(double from, double to, double consumedBefore);
  void judgeDirection(const irr::core::vector3d<double>& blurred, double length);

  int gpsQualityRating = 2;
  const double maxAcc;
  GPSFixHistory fixes;
  std::deque<AccSample> relativeAccSamples;
  SampleList<irr::core::vector3d<double>> gpsAccHistory;
  bool hasDirection = false;
  irr::core::vector3d<double> lastDirection;
  double lastCallTime = 0;
  // Whether this call's GPS acceleration entered the history (and is taken back on a refusal).
  bool appended = false;
};

#endif
