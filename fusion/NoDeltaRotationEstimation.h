#ifndef VANTREL_NODELTAROTATIONESTIMATION_H
#define VANTREL_NODELTAROTATIONESTIMATION_H

#include "DeltaRotationList.h"
#include "EfficientLowPassFilter.h"
#include "IRotationEstimation.h"
#include "SampleList.h"

// Keeps a history of every input and estimates the attitude of 2.75 s ago, when samples on both
// sides of that moment are at hand: the tilt from the accelerometer corrected for the centripetal
// acceleration (speed times rate) and the longitudinal one (change of ground speed), the heading
// from the ground track once it has been fresh long enough, else from the magnetometer. The past
// attitude is carried to the present with the gyro's delta rotations. Valid only after the track
// has been fresh for more than 2.75 s.
class NoDeltaRotationEstimation : public IRotationEstimation {
 public:
  using Vector = irr::core::vector3d<double>;
  // 0 no fresh track, 1 fresh for 2.75 s or less, 2 fresh for longer: usable.
  enum State { NO_TRACK = 0, TRACK_FRESH = 1, USABLE = 2 };

  NoDeltaRotationEstimation();

  Vector getAxisReliability() override { return reliability; }
  void setDebugStream(std::stringstream* stream) override { debugStream = stream; }
  void setDeltaRotation(Matrix3x3* delta, double startTime, double endTime) override;
  void setAverageGroundspeed(double* speed, double t0, double t1) override;
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setAcc_rel(Vector* acc, double time) override;
  void setMag_rel(Vector* mag, double time) override;
  void setGyro_rel(Vector* gyro, double time) override;
  void setIterationTime(double now) override { iterationTime = now; }
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;
  bool usableForGyroCalibration() override { return true; }

  State getState() const { return state; }
  double getExtrapolationAngle() const { return extrapolationAngle; }

 private:
  struct FilteredHistory {
    FilteredHistory();
    void add(const Vector& value, double time);
    EfficientLowPassFilter<Vector, double> filter;
    SampleList<Vector> samples;
  };

  void updateState();
  // Speed (m/s) and longitudinal acceleration (m/s²) at the estimate's time, in state 2 only.
  void speedAndThrust(double t, const Vector& acc, double& v, double& thrust) const;
  void applyHeading(Matrix3x3& out, double t, double v);

  DeltaRotationList deltaRotations{5.5};
  bool hasDeltaRotation = false;
  std::stringstream* debugStream = nullptr;
  bool gpsGood = false;
  bool accReceived = false;
  bool magReceived = false;
  bool gyroReceived = false;
  SampleList<double> groundspeedSamples;
  FilteredHistory acc, mag, gyro;
  SampleList<Vector> trackSamples;
  double trackTime;
  double iterationTime = 0;
  bool trackWasFresh = false;
  double freshSince = 0;
  State state = NO_TRACK;
  bool usable = false;
  Vector reliability{0, 0, 0};
  double extrapolationAngle = 0;
};

#endif
