#ifndef VANTREL_GPSACCHIGHVELNOBLURROTATIONESTIMATION_H
#define VANTREL_GPSACCHIGHVELNOBLURROTATIONESTIMATION_H

#include "IRotationEstimation.h"

// For flight at speed, from the latest values as the fusion passes them: its absolute GPS
// acceleration, its low-pass filtered accelerometer vector and the last ground track.
class GPSAccHighVelNoBlurRotationEstimation : public IRotationEstimation {
 public:
  using Vector = irr::core::vector3d<double>;

  Vector getAxisReliability() override;
  void setAverageAcc_abs(Vector* acc, double t0, double t1) override;
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setBluredAcc_rel(Vector* acc, double time) override;
  void setGPSFilterResult(GPSFilter::FilterResult result) override { gpsFilterResult = result; }
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;
  bool usableForGyroCalibration() override { return true; }

 private:
  Vector relAcc{0, -9.81, 0};
  double relAccNorm = 0;
  bool accReceived = false;
  Vector absAcc{0, 9.81, 0};
  double groundtrack = 0;
  GPSFilter::FilterResult gpsFilterResult = GPSFilter::REJECTED;
};

#endif
