#ifndef VANTREL_GPSACCDELTAROTATIONESTIMATION_H
#define VANTREL_GPSACCDELTAROTATIONESTIMATION_H

#include "AInertialEstimation.h"
#include "GPSValueHistory.h"
#include "SampleList.h"

// Needs no magnetometer: the last two GPS velocities give the turn of the flight path between the
// fixes and the kinematic acceleration over that interval; with the mean accelerometer reading of
// the same interval it leaves gravity, smoothed over the last intervals. Pitch and roll come from
// it, the heading is the mean of the last two ground tracks, and the result, which stands for the
// middle of the GPS interval, is carried forward with the gyro's delta rotations. Valid only while
// the GPS is judged reliable and the aircraft moves at 1 m/s or more.
class GPSAccDeltaRotationEstimation : public AInertialEstimation {
 public:
  GPSAccDeltaRotationEstimation();

  Vector getAxisReliability() override;
  void setAverageVel_abs(Vector* vel, double t0, double t1) override;
  void setAverageGroundspeed(double* speed, double t0, double t1) override;
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setGPSFilterResult(GPSFilter::FilterResult result) override { filterResult = result; }
  void setGPSFilterRating(GPSFilter::QualityRating rating) override { filterRating = rating; }
  void setIterationTime(double now) override { iterationTime = now; }
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;

 private:
  bool gpsUsable() const;
  // The mean accelerometer reading over the GPS interval; an unaccelerated level reading without one.
  Vector meanAcceleration(double tP, double tN);

  ISensor::WarningLevel lastGpsLevel = ISensor::GOOD;
  double iterationTime = 0;
  // The previous entries start one second before the newest, so the placeholders form an interval.
  GPSValueHistory trackHistory{-1}, speedHistory{-1}, verticalSpeedHistory{-1};
  GPSFilter::FilterResult filterResult = GPSFilter::REJECTED;
  GPSFilter::QualityRating filterRating = GPSFilter::GOOD;
  SampleList<Vector> gravitySamples;
};

#endif
