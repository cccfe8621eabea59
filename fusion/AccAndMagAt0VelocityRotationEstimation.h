#ifndef VANTREL_ACCANDMAGAT0VELOCITYROTATIONESTIMATION_H
#define VANTREL_ACCANDMAGAT0VELOCITYROTATIONESTIMATION_H

#include "DeltaRotationList.h"
#include "IRotationEstimation.h"

// Assumes the aircraft does not accelerate, so the blurred acceleration is gravity: the tilt comes
// from it, the heading from the magnetometer or (while moving or without a magnetometer) from the
// GPS ground track. The attitude stands for the time of the blurred vectors and is carried forward
// to the present with the gyro's delta rotations. It never fails; a missing heading source shows in
// its heading warning level only.
class AccAndMagAt0VelocityRotationEstimation : public IRotationEstimation {
 public:
  irr::core::vector3d<double> getAxisReliability() override { return irr::core::vector3d<double>(1.0, 0.1, 1.0); }
  void setDebugStream(std::stringstream* stream) override { debugStream = stream; }
  void setDeltaRotation(Matrix3x3* delta, double startTime, double endTime) override;
  void setAverageGroundspeed(double* speed, double t0, double t1) override;
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setBluredAcc_rel(irr::core::vector3d<double>* acc, double time) override;
  void setBluredMag_rel(irr::core::vector3d<double>* mag, double time) override;
  void setIterationTime(double now) override { iterationTime = now; }
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;
  bool usableForGyroCalibration() override { return true; }

 private:
  bool useGroundTrack() const;

  double groundtrack = -1;
  // 0 or less: no track received yet.
  double groundtrackTime = -1;
  std::stringstream* debugStream = nullptr;
  irr::core::vector3d<double> acc{0, -1, 0};
  irr::core::vector3d<double> mag{0, 0, 1};
  bool accValid = false;
  bool magValid = false;
  double blurredTime = 0;
  double iterationTime = -1;
  // The last time the average ground speed was 5 m/s or more.
  double movingTime = -10;
  DeltaRotationList deltaRotations{10.0};
};

#endif
