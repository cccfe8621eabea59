#ifndef VANTREL_ADELTAROTATIONESTIMATION_H
#define VANTREL_ADELTAROTATIONESTIMATION_H

#include "AInertialEstimation.h"
#include "SampleList.h"

// What the two DeltaRotation estimators share besides the inertial intake: the GPS ground speeds
// and track directions over their window, the blurred magnetometer vector, the GPS verdict of the
// last iteration and how far the estimate can be relied on.
class ADeltaRotationEstimation : public AInertialEstimation {
 public:
  Vector getAxisReliability() override { return axisReliability; }
  void setDebugStream(std::stringstream* stream) override { debugStream = stream; }
  // Stored for the middle of the interval.
  void setAverageGroundspeed(double* speed, double t0, double t1) override;
  void setBluredMag_rel(Vector* mag, double time) override;
  void setIterationTime(double now) override { iterationTime = now; }
  // Attitude GOOD once accelerations arrived while the GPS and the gyro are good, acceleration GOOD
  // once they arrived; the GPS level passed on as the heading's.
  void setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) override;

 protected:
  // span: seconds over which the speed and track lists are blurred.
  explicit ADeltaRotationEstimation(double span);

  // The unit vector of the track (degrees) at the time.
  void addTrackDirection(double trackDegrees, double time);

  double iterationTime = 0;
  SampleList<double> groundspeedSamples;
  SampleList<Vector> trackDirectionSamples;
  Vector meanAcc{0, -9.81, 0};
  Vector blurredMag{0, 0, 0};
  bool hasMag = false;
  bool gpsGood = true;
  std::stringstream* debugStream = nullptr;
  Vector axisReliability{0, 0, 0};
};

#endif
