#include "FixedVelocityDeltaRotationEstimation.h"

#include "fusionFunctions.h"
#include "mathUtils.h"

#include <cmath>
#include <sstream>

using Vector = FixedVelocityDeltaRotationEstimation::Vector;

namespace {

constexpr double FIXED_VELOCITY_WINDOW = 2.0;
// Ground speed (m/s) that counts as moving.
constexpr double FIXED_VELOCITY_MOVING_SPEED = 5.0;
// A track older than this (seconds) is extrapolated once; one older than the second limit, or
// motion older than it, no longer gives the heading.
constexpr double EXTRAPOLATION_AGE = 3.0;
constexpr double FIXED_VELOCITY_TRACK_TIMEOUT = 6.0;
// The diagnostic lines are written only by the slowest hypotheses of a particle search.
constexpr double DIAGNOSTIC_SPEED = 1.0;
// Seconds of accelerometer readings and of delta rotations kept.
constexpr double FIXED_VELOCITY_ACCELERATION_SPAN = 60.0;
constexpr double FIXED_VELOCITY_DELTA_ROTATION_SPAN = 4.0;

}  // namespace

FixedVelocityDeltaRotationEstimation::FixedVelocityDeltaRotationEstimation()
    : AInertialEstimation(FIXED_VELOCITY_ACCELERATION_SPAN, FIXED_VELOCITY_DELTA_ROTATION_SPAN) {}

void FixedVelocityDeltaRotationEstimation::setAverageGroundspeed(double* speed, double t0, double t1) {
  if (speed && *speed > FIXED_VELOCITY_MOVING_SPEED) movingTime = 0.5 * t0 + 0.5 * t1;
}

void FixedVelocityDeltaRotationEstimation::setBluredMag_rel(Vector* mag, double) {
  if (mag) blurredMag = *mag;
}

void FixedVelocityDeltaRotationEstimation::setAverageGroundtrack(double* track, double t0, double t1) {
  if (!track) return;
  if (*track == -1) {
    trackRate = 0;
    groundtrack = -1;
    groundtrackTime = 0;
    return;
  }
  const double tm = 0.5 * t0 + 0.5 * t1;
  // Two tracks of one mid time have no rate: the last one stays.
  if (tm != groundtrackTime) trackRate = fold180(*track - groundtrack) / (tm - groundtrackTime);
  groundtrackTime = tm;
  groundtrack = *track;
}

void FixedVelocityDeltaRotationEstimation::setIterationTime(double now) {
  if (now != iterationTime) windowStale = true;
  iterationTime = now;
}

void FixedVelocityDeltaRotationEstimation::updateWindow() {
  if (!windowStale) return;
  const double t1 = iterationTime, t0 = t1 - FIXED_VELOCITY_WINDOW;
  half = halfRotation(deltaRotations.integrate(t0, t1, t0));
  halfTransposed = half.getTranspose();
  accWindow.mean(t0, t1, meanAcc);
  windowStale = false;
}

double FixedVelocityDeltaRotationEstimation::trackAge() {
  const double age = iterationTime - groundtrackTime;
  if (age > EXTRAPOLATION_AGE) {
    groundtrack += trackRate * age;
    trackRate = 0;
  }
  return age;
}

bool FixedVelocityDeltaRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  updateWindow();
  const Vector kin = velocityChangeAcceleration(half, halfTransposed, fallbackSpeed, fallbackSpeed, FIXED_VELOCITY_WINDOW);
  out = Acceleration2RotationMatrix(normalizedUnlessZero(meanAcc + kin));
  const double age = trackAge();
  const bool diagnose = debugStream && fallbackSpeed <= DIAGNOSTIC_SPEED;
  if (age < FIXED_VELOCITY_TRACK_TIMEOUT && iterationTime - movingTime < FIXED_VELOCITY_TRACK_TIMEOUT && groundtrack != -1) {
    out = createYawMatrix((groundtrack + age * trackRate) / DEGREES_PER_RADIAN) * out;
    axisReliability = Vector(1.0, 0.5, 1.0);
    if (diagnose) *debugStream << "using groundtrack\n";
  } else {
    out = createYawMatrix(RotationAndMag2Heading(out, blurredMag) / DEGREES_PER_RADIAN) * out;
    axisReliability = Vector(1.0, 0.1, 1.0);
    if (diagnose) *debugStream << "using heading\n";
  }
  return hasDeltaRotation && hasAcc;
}

void FixedVelocityDeltaRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel) {
  levels[1] = ISensor::MAYBE_WRONG;
  levels[2] = ISensor::MAYBE_WRONG;
  levels[3] = hasAcc ? ISensor::GOOD : ISensor::WRONG;
}
