#ifndef VANTREL_SPEEDANDGYRANDACCROTATIONESTIMATION_H
#define VANTREL_SPEEDANDGYRANDACCROTATIONESTIMATION_H

#include "DeltaRotationList.h"
#include "EfficientLowPassFilter.h"
#include "IRotationEstimation.h"

// The tilt from the accelerometer after removing the accelerations of flight that a speed and the
// gyro reveal: the centripetal acceleration (speed times rotation rate) and the longitudinal one
// (change of speed). The airspeed variant uses the true airspeed, the other the GPS ground speed;
// without a measured speed the fallback speed stands in. The heading comes from the ground track,
// carried forward with the gyro's delta rotations, when the fusion recommends it, else from the
// magnetometer plus the magnetic variation the fusion passes.
class SpeedAndGyrAndAccRotationEstimation : public IRotationEstimation {
 public:
  using Vector = irr::core::vector3d<double>;

  explicit SpeedAndGyrAndAccRotationEstimation(bool airspeedVariant);

  Vector getAxisReliability() override { return reliability; }
  void setDebugStream(std::stringstream* stream) override { debugStream = stream; }
  void setDeltaRotation(Matrix3x3* delta, double startTime, double endTime) override;
  void setAverageGroundspeed(double* speed, double t0, double t1) override;
  void setTrueAirspeed(double* tas, double time) override;
  void setAcc_rel(Vector* value, double time) override;
  void setMag_rel(Vector* value, double time) override;
  void setGyro_rel(Vector* value, double time) override;
  void setFallbackSpeed(double speed) override { fallbackSpeed = speed; }
  void setAverageGroundtrack(double* track, double t0, double t1) override;
  void setIterationTime(double now) override { iterationTime = now; }
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;
  bool usableForGyroCalibration() override { return speedValid && accValid && gyroValid && trackValid; }
  void setHeadingRecommendation(bool recommended, double heading) override;

 private:
  void updateSpeed(const double* value, double time);
  // The speed that enters the corrections: none below 2 m/s, rising to its full value at 4 m/s.
  double effectiveSpeed() const;
  void applyHeading(Matrix3x3& out);

  Vector reliability{0, 0, 0};
  std::stringstream* debugStream = nullptr;
  double speed = 0;
  double speedTime = 0;
  double fallbackSpeed;
  Vector acc{0, 0, 0};
  Vector gyro{0, 0, 0};
  Vector mag{0, 0, 0};
  bool speedValid = false;
  bool accValid = false;
  bool gyroValid = false;
  bool magValid = false;
  EfficientLowPassFilter<double, double> longitudinalAccFilter;
  EfficientLowPassFilter<Vector, double> gravityFilter;
  double trackAngle = 0;
  double trackTime = 0;
  bool trackValid = false;
  DeltaRotationList deltaRotations{3.0};
  double iterationTime = 0;
  bool useTrack = false;
  double headingOffset = 0;
  bool airspeedVariant;
};

#endif
