#ifndef VANTREL_FIXEDVELOCITYDELTAROTATIONESTIMATION_H
#define VANTREL_FIXEDVELOCITYDELTAROTATIONESTIMATION_H

#include "AInertialEstimation.h"

// The DeltaRotation estimate for an aircraft flying at the constant fallback speed: only the gyro's
// turn over the last 2 s makes a kinematic acceleration. The heading is the last GPS ground track,
// extrapolated with its rate, while tracks and motion are recent, else the magnetometer's. The
// fusion's particle search evaluates it many times per pass with different fallback speeds, so what
// does not depend on the speed is computed once per pass.
class FixedVelocityDeltaRotationEstimation : public AInertialEstimation {
 public:
  FixedVelocityDeltaRotationEstimation();

  Vector getAxisReliability() override { return axisReliability; }
  void setDebugStream(std::stringstream* stream) override { debugStream = stream; }
  void setAverageGroundspeed(double* speed, double t0, double t1) override;
  void setBluredMag_rel(Vector* mag, double time) override;
  void setFallbackSpeed(double speed) override { fallbackSpeed = speed; }
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setIterationTime(double now) override;
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;

  double getGroundtrack() const { return groundtrack; }
  double getTrackRate() const { return trackRate; }

 private:
  void inertialSampleAdded() override { windowStale = true; }
  // The window's rotation and mean acceleration; the same for every evaluation of one pass.
  void updateWindow();
  // The track extrapolated once when it is older than 3 s, its rate then frozen; the age.
  double trackAge();

  double iterationTime = 0;
  double fallbackSpeed = 61.73333328;
  // As received; -1 after a reset.
  double groundtrack = 0;
  double groundtrackTime = 0;
  double trackRate = 0;
  double movingTime = 0;
  Vector meanAcc{0, -9.81, 0};
  Vector blurredMag{0, 0, 0};
  std::stringstream* debugStream = nullptr;
  Vector axisReliability{0, 0, 0};
  bool windowStale = true;
  Matrix3x3 half;
  Matrix3x3 halfTransposed;
};

#endif
