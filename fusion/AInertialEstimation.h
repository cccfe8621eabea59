#ifndef VANTREL_AINERTIALESTIMATION_H
#define VANTREL_AINERTIALESTIMATION_H

#include "AccelerationWindow.h"
#include "DeltaRotationList.h"
#include "IRotationEstimation.h"

// What the estimators built on the gyro and the accelerometer take in alike: the gyro's delta
// rotations and the accelerometer history, each with whether one has arrived yet.
class AInertialEstimation : public IRotationEstimation {
 public:
  using Vector = irr::core::vector3d<double>;

  void setDeltaRotation(Matrix3x3* delta, double startTime, double endTime) override;
  void setAcc_rel(Vector* acc, double time) override;
  bool usableForGyroCalibration() override { return true; }

 protected:
  // Seconds of accelerometer history and of delta rotations kept.
  AInertialEstimation(double accelerationSpan, double deltaRotationSpan)
      : accWindow(accelerationSpan), deltaRotations(deltaRotationSpan) {}

  // After a delta rotation or an acceleration has been stored.
  virtual void inertialSampleAdded() {}
  // The GPS level passed on as the heading's; acceleration GOOD once accelerations arrived, and then
  // the attitude GOOD when attitudeGood (before, MAYBE_WRONG).
  void setInertialWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel, bool attitudeGood) const;

  AccelerationWindow accWindow;
  bool hasAcc = false;
  DeltaRotationList deltaRotations;
  bool hasDeltaRotation = false;
};

#endif
