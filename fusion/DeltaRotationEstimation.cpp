/*
 * Separates gravity from the aircraft's own acceleration over a window ending at the iteration
 * time and turns the rest into an attitude. The setters store tracks and the heading choice;
 * calculateRotationMatrix then integrates the gyro, lets judgeTurn adjust the end speeds, combines
 * their change with the mean acceleration and has applyHeading yaw the resulting tilt. The
 * iteration time must be set first, since both the window and the turn timer depend on it.
 */
#include "DeltaRotationEstimation.h"

#include "fusionFunctions.h"
#include "mathUtils.h"

#include <cmath>
#include <sstream>

using Vector = DeltaRotationEstimation::Vector;

namespace {

// The factor 0.5 in judgeTurn (one over the length) and the 1 s offset in applyHeading (half the
// length) are tied to this value and must change with it.
constexpr double WINDOW = 2.0;
// Turn rates in degrees per second: a turn, a disagreement of GPS and gyro, a fast turn, and a turn
// that needs no disagreement.
constexpr double TURN_RATE = 1.5;
constexpr double RATE_DISAGREEMENT = 1.0;
constexpr double FAST_TURN_RATE = 3.0;
constexpr double CERTAIN_TURN_RATE = 5.0;
// After a fast turn the speed change is ignored for this long (seconds).
constexpr double AFTER_TURN = 1.0;

}  // namespace

DeltaRotationEstimation::DeltaRotationEstimation() : ADeltaRotationEstimation(WINDOW) {}

// The rate takes the short way round: from 350° to 10° one second later, the difference 340 folds
// to -20, and divided by -1 s it gives 20°/s.
void DeltaRotationEstimation::setAverageGroundtrack(double* track, double t0, double t1) {
  if (!track) return;
  const double tm = 0.5 * t0 + 0.5 * t1;
  // Two tracks of one mid time have no rate: the last one stays.
  if (groundtrack >= 0 && groundtrackTime != tm) trackRate = fold180(groundtrack - *track) / (groundtrackTime - tm);
  groundtrack = wrap360(*track);
  groundtrackTime = tm;
  addTrackDirection(*track, tm);
}

// The heading argument is used as a correction in degrees: applyHeading adds it to the
// magnetometer's heading.
void DeltaRotationEstimation::setHeadingRecommendation(bool recommended, double heading) {
  headingFromTrack = recommended;
  magneticVariation = heading;
}

// GPS at 2°/s against a gyro at 0.5°/s counts as turning, since 2 exceeds 1.5 and they differ by
// more than 1; 2 against 1.8 does not. Averaging then removes the speed change but keeps the
// speed: 50 and 54 m/s both become 52. As lastTurnTime starts at 0, iteration times below 1 s are
// averaged too.
void DeltaRotationEstimation::judgeTurn(const Matrix3x3& windowRotation, double& speed0, double& speed1) {
  const Vector f = windowRotation.getForwardVector();
  const double gyroRate = std::atan2(f.X, f.Z) * DEGREES_PER_RADIAN * 0.5;
  const double gpsRate = trackRate;
  const bool turning = ((std::fabs(gpsRate) > TURN_RATE || std::fabs(gyroRate) > TURN_RATE) &&
                        std::fabs(gpsRate - gyroRate) > RATE_DISAGREEMENT) ||
                       std::fabs(gpsRate) > CERTAIN_TURN_RATE || std::fabs(gyroRate) > CERTAIN_TURN_RATE;
  if (turning && (std::fabs(gpsRate) > FAST_TURN_RATE || std::fabs(gyroRate) > FAST_TURN_RATE))
    lastTurnTime = iterationTime;
  if (turning || iterationTime - lastTurnTime < AFTER_TURN) speed0 = speed1 = 0.5 * (speed0 + speed1);
}

bool DeltaRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  const double t1 = iterationTime, t0 = t1 - WINDOW;
  const Matrix3x3 m = deltaRotations.integrate(t0, t1, t0);
  const Matrix3x3 half = halfRotation(m);
  double speed0 = groundspeedSamples.getValueAt(t0), speed1 = groundspeedSamples.getValueAt(t1);
  judgeTurn(m, speed0, speed1);
  // Without usable samples mean leaves meanAcc as it was, so the previous value, at first (0,
  // -9.81, 0), is used again.
  accWindow.mean(t0, t1, meanAcc);
  const Vector kin = velocityChangeAcceleration(half, half.getTranspose(), speed0, speed1, t1 - t0);
  out = Acceleration2RotationMatrix(normalizedUnlessZero(meanAcc + kin));
  applyHeading(out, t1);
  // The matrix is filled in even when the result is false.
  return hasDeltaRotation && hasAcc;
}

void DeltaRotationEstimation::applyHeading(Matrix3x3& out, double windowEnd) {
  if (!headingFromTrack) {
    if (debugStream) *debugStream << "Using heading" << std::endl;
    const double h = RotationAndMag2Heading(out, blurredMag);
    out = createYawMatrix((h + magneticVariation) / DEGREES_PER_RADIAN) * out;
    axisReliability = Vector(1.0, 0.1, gpsGood ? 1.0 : 0.5);
    return;
  }
  if (debugStream) *debugStream << "Using groundvec" << std::endl;
  const Vector d = normalizedUnlessZero(trackDirectionSamples.getValueAt(windowEnd - 1.0));
  out = Matrix3x3(Vector(0, 1, 0), d) * out;
  axisReliability = Vector(1.0, 1.0, 1.0);
}
