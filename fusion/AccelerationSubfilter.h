#ifndef VANTREL_ACCELERATIONSUBFILTER_H
#define VANTREL_ACCELERATIONSUBFILTER_H

#include "GPSFixHistory.h"
#include "IGPSSubfilter.h"

#include <vector3d.h>

// Refuses a fix whose implied acceleration exceeds the limits, or turns by 120 degrees or more
// against gravity from the last one. A refusal leaves the rating BAD for good.
class AccelerationSubfilter : public IGPSSubfilter {
 public:
  // m/s²: the limit of the whole acceleration and of its vertical part.
  AccelerationSubfilter(double maxAcc, double maxVerticalAcc);

  bool accept(double now, GPS_Data* fix) override;
  // Forgets the stored fixes only.
  void reset() override { fixes.clear(); }
  int getGPSQualityRating() override { return gpsQualityRating; }

 private:
  bool refuse();

  int gpsQualityRating = 2;
  const double maxAcc;
  const double maxVerticalAcc;
  GPSFixHistory fixes;
  bool hasLastAcc = false;
  irr::core::vector3d<double> lastAcc{0, 0, 0};
};

#endif
