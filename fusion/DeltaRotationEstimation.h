#ifndef VANTREL_DELTAROTATIONESTIMATION_H
#define VANTREL_DELTAROTATIONESTIMATION_H

#include "ADeltaRotationEstimation.h"

// Over the last 2 s the GPS ground speeds at the window's ends, laid along the longitudinal axis as
// the gyro says it was turned then, give the acceleration the aircraft underwent; added to the
// window's mean accelerometer reading it leaves gravity, which gives pitch and roll. The heading
// comes from the magnetometer plus the magnetic variation, or from the ground track when the fusion
// recommends it. The estimate stands for the middle of the window.
class DeltaRotationEstimation : public ADeltaRotationEstimation {
 public:
  DeltaRotationEstimation();

  void setAverageGroundtrack(double* track, double t0, double t1) override;
  bool calculateRotationMatrix(Matrix3x3& out) override;
  void setHeadingRecommendation(bool recommended, double heading) override;

  // Degrees per second, positive to the right.
  double getTrackRate() const { return trackRate; }
  double getLastTurnTime() const { return lastTurnTime; }

 private:
  // The speeds at the window's ends, averaged while turning and for a second after a fast turn.
  void judgeTurn(const Matrix3x3& windowRotation, double& speed0, double& speed1);
  void applyHeading(Matrix3x3& out, double windowEnd);

  bool headingFromTrack = false;
  double magneticVariation = 0;
  // Degrees in [0, 360); -1 until the first track.
  double groundtrack = -1;
  double groundtrackTime = 0;
  double trackRate = 0;
  double lastTurnTime = 0;
};

#endif
