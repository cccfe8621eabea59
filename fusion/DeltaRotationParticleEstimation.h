#ifndef VANTREL_DELTAROTATIONPARTICLEESTIMATION_H
#define VANTREL_DELTAROTATIONPARTICLEESTIMATION_H

#include "AInertialEstimation.h"
#include "SampleList.h"

// The DeltaRotation estimate for the window from 2 s to 1 s ago, carried forward to the present
// with the gyro's delta rotations, evaluated cheaply for several hypotheses: everything that does
// not depend on the two custom factors (a relative speed error and a correction of the longitudinal
// acceleration, set with setCustomData as two doubles) is computed once per pass.
class DeltaRotationParticleEstimation : public AInertialEstimation {
 public:
  DeltaRotationParticleEstimation();

  Vector getAxisReliability() override { return axisReliability; }
  void setDebugStream(std::stringstream* stream) override { debugStream = stream; }
  void setAverageGroundspeed(double* speed, double t0, double t1) override;
  void setBluredMag_rel(Vector* mag, double time) override;
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setIterationTime(double now) override { iterationTime = now; }
  void calculateMultiPassConstants() override;
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;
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
  double iterationTime = 0;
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
  SampleList<double> groundspeedSamples;
  SampleList<Vector> trackDirectionSamples;
  Vector meanAcc{0, -9.81, 0};
  Vector blurredMag{0, 0, 0};
  bool hasMag = false;
  bool gpsGood = true;
  double lastGpsGoodTime = 0;
  std::stringstream* debugStream = nullptr;
  Vector axisReliability{0, 0, 0};
};

#endif
