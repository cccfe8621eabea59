/*
 * Builds an attitude from a tilt, a heading and the gyro rotation since the blurred vectors were
 * taken. The setters store the newest inputs with their times; calculateRotationMatrix then turns
 * the acceleration into a tilt, yaws it by the track or the magnetic heading and appends the delta
 * rotations. The iteration time has to be set before that, because the ages of track and movement
 * are measured from it.
 */
#include "AccAndMagAt0VelocityRotationEstimation.h"

#include "fusionFunctions.h"
#include "mathUtils.h"

#include <sstream>

using Vector = irr::core::vector3d<double>;

namespace {

// Ground speed (m/s) from which the aircraft counts as moving.
constexpr double MOVING_SPEED = 5.0;
// A track or a movement older than this (seconds) no longer replaces the magnetometer.
constexpr double TRACK_TIMEOUT = 5.0;

}  // namespace

void AccAndMagAt0VelocityRotationEstimation::setDeltaRotation(Matrix3x3* delta, double startTime,
                                                                    double endTime) {
  if (delta) deltaRotations.addSample({*delta, startTime, endTime});
}

void AccAndMagAt0VelocityRotationEstimation::setAverageGroundspeed(double* speed, double t0, double t1) {
  if (speed && *speed >= MOVING_SPEED) movingTime = 0.5 * t0 + 0.5 * t1;
}

void AccAndMagAt0VelocityRotationEstimation::setAverageGroundtrack(double* track, double t0, double t1) {
  if (!track) return;
  groundtrack = *track;
  groundtrackTime = 0.5 * t0 + 0.5 * t1;
}

// After a null the last acc still gives the tilt, and only accValid shows the loss in the warning
// levels. blurredTime is shared with setBluredMag_rel, so the later of the two calls decides where
// the gyro integration starts.
void AccAndMagAt0VelocityRotationEstimation::setBluredAcc_rel(Vector* value, double time) {
  accValid = value != nullptr;
  if (!value) return;
  blurredTime = time;
  acc = normalizedUnlessZero(*value);
}

void AccAndMagAt0VelocityRotationEstimation::setBluredMag_rel(Vector* value, double time) {
  magValid = value != nullptr;
  if (!value) return;
  blurredTime = time;
  mag = normalizedUnlessZero(*value);
}

// Without a magnetometer the track is used however old it is. Otherwise both ages must be below 5
// s: at iteration time 100, a track from 97 passes, but a last movement at 94 is 6 s old and the
// magnetometer is used.
bool AccAndMagAt0VelocityRotationEstimation::useGroundTrack() const {
  if (!magValid) return true;
  return groundtrackTime > 0 && iterationTime - groundtrackTime < TRACK_TIMEOUT &&
         iterationTime - movingTime < TRACK_TIMEOUT;
}

bool AccAndMagAt0VelocityRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  const Matrix3x3 tilt = Acceleration2RotationMatrix(acc);
  out = tilt;
  // With neither heading source the result is the bare tilt, without yaw or gyro rotation.
  if (!magValid && groundtrackTime <= 0) return true;
  const bool useTrack = useGroundTrack();
  if (debugStream) {
    *debugStream << "useGt: " << (useTrack ? 1 : 0) << " dtgt: " << iterationTime - groundtrackTime
                 << " dtgs: " << iterationTime - movingTime << " timeout: " << TRACK_TIMEOUT << std::endl;
  }
  const double heading = useTrack ? groundtrack : RotationAndMag2Heading(tilt, mag);
  out = createYawMatrix(heading / DEGREES_PER_RADIAN) * tilt;
  // The interval ends 1 s after the newest rotation so that its end cannot cut that rotation off.
  if (!deltaRotations.empty())
    out = out * deltaRotations.integrate(blurredTime, deltaRotations.getLast().endTime + 1.0, blurredTime);
  return true;
}

void AccAndMagAt0VelocityRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels,
                                                                    ISensor::WarningLevel gpsLevel) {
  levels[1] = gpsLevel;
  levels[2] = magValid ? ISensor::MAYBE_WRONG : ISensor::WRONG;
  levels[3] = accValid ? ISensor::GOOD : ISensor::WRONG;
}
