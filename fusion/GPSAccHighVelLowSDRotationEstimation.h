#ifndef VANTREL_GPSACCHIGHVELLOWSDROTATIONESTIMATION_H
#define VANTREL_GPSACCHIGHVELLOWSDROTATIONESTIMATION_H

#include "AccelerationWindow.h"
#include "GPSValueHistory.h"
#include "IRotationEstimation.h"

// For flight at speed, without blur: the absolute acceleration from the difference of the last two
// GPS velocities (its vertical part limited), the accelerometer readings averaged over the same
// interval, and the mean of the two tracks fix the attitude.
class GPSAccHighVelLowSDRotationEstimation : public IRotationEstimation {
 public:
  using Vector = irr::core::vector3d<double>;

  Vector getAxisReliability() override;
  void setAverageVel_abs(Vector* vel, double t0, double t1) override;
  void setAverageGroundspeed(double* speed, double t0, double t1) override;
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setAcc_rel(Vector* acc, double time) override;
  void setGPSFilterResult(GPSFilter::FilterResult result) override { gpsFilterResult = result; }
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;
  bool usableForGyroCalibration() override { return true; }

 private:
  // The GPS acceleration plus gravity over the speed interval; false when it is not usable.
  bool absoluteAcceleration(Vector& a) const;

  AccelerationWindow accHistory{30.0};
  GPSValueHistory trackRing, speedRing, verticalSpeedRing;
  GPSFilter::FilterResult gpsFilterResult = GPSFilter::REJECTED;
  bool accReceived = false;
};

#endif
