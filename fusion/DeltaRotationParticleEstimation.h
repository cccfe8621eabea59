#ifndef VANTREL_DELTAROTATIONPARTICLEESTIMATION_H
#define VANTREL_DELTAROTATIONPARTICLEESTIMATION_H

#include "ADeltaRotationEstimation.h"

// The DeltaRotation estimate for the window from 2 s to 1 s ago, carried forward to the present
// with the gyro's delta rotations, evaluated cheaply for several hypotheses: everything that does
// not depend on the two custom factors (a relative speed error and a correction of the longitudinal
// acceleration, set with setCustomData as two doubles) is computed once per pass.
class DeltaRotationParticleEstimation : public ADeltaRotationEstimation {
 public:
  DeltaRotationParticleEstimation();

  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void calculateMultiPassConstants() override;
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setCustomData(void* data) override;

  bool isUsingTrack() const { return useTrack; }
  double getSpeedStart() const { return speedStart; }
  double getSpeedEnd() const { return speedEnd; }
  double getMaxSpeedStep() const { return maxSpeedStep; }

 private:
  void findSpeeds();
  void findMaxSpeedStep();

  double longitudinalFactor = 0;
  double speedFactor = 0;
  double windowStart = 0;
  double windowEnd = 0;
  double windowMid = 0;
  Matrix3x3 halfRotation;
  Matrix3x3 halfRotationT;
  double speedStart = 0;
  double speedEnd = 0;
  double maxSpeedStep = 0;
  bool useTrack = false;
  Matrix3x3 trackMatrix;
  Matrix3x3 propagation;
  double lastGpsGoodTime = 0;
};

#endif
