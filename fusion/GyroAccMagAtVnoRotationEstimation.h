#ifndef VANTREL_GYROACCMAGATVNOROTATIONESTIMATION_H
#define VANTREL_GYROACCMAGATVNOROTATIONESTIMATION_H

#include "IRotationEstimation.h"

// Assumes a coordinated turn at the fallback (cruise) speed: the yaw rate gives the bank, the
// blurred acceleration the tilt and the magnetometer the heading. Valid only with acceleration
// (longer than 0.2) and gyro data.
class GyroAccMagAtVnoRotationEstimation : public IRotationEstimation {
 public:
  irr::core::vector3d<double> getAxisReliability() override { return irr::core::vector3d<double>(1.0, 0.1, 0.1); }
  void setBluredAcc_rel(irr::core::vector3d<double>* acc, double time) override;
  void setBluredMag_rel(irr::core::vector3d<double>* mag, double time) override;
  void setBluredGyro_rel(irr::core::vector3d<double>* gyro, double time) override;
  void setFallbackSpeed(double speed) override { fallbackSpeed = speed; }
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;

 private:
  irr::core::vector3d<double> acc{0, -1, 0};
  irr::core::vector3d<double> mag{0, 0, 1};
  irr::core::vector3d<double> gyro{0, 0, 0};
  bool accValid = false;
  bool magValid = false;
  bool gyroValid = false;
  double accNorm = 9.81;
  // 120 kt in m/s.
  double fallbackSpeed = 61.73333328;
};

#endif
