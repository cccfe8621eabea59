/*
 * Estimates the attitude for a short past window and carries it to the present for several
 * hypotheses. calculateMultiPassConstants must run first in each pass: it fixes the window, the
 * speeds, the mean acceleration and the rotation to the present. setCustomData then selects a
 * hypothesis, and calculateRotationMatrix combines its two factors with those stored values, so it
 * can be repeated cheaply.
 */
#include "DeltaRotationParticleEstimation.h"

#include "fusionFunctions.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>

using Vector = DeltaRotationParticleEstimation::Vector;

namespace {

constexpr double SPAN = 1.6666666666666665;
// A newest ground speed older than this (seconds) stands for both ends of the window.
constexpr double SPEED_AGE = 1.0;
// The ground track gives the heading while the GPS was good this recently (seconds) and both
// speeds exceed the minimum (m/s).
constexpr double GPS_GOOD_AGE = 3.0;
constexpr double TRACK_SPEED = 2.5;
// Each unit of the speed factor is this share of the speed.
constexpr double SPEED_STEP = 0.05;

}  // namespace

DeltaRotationParticleEstimation::DeltaRotationParticleEstimation() : ADeltaRotationEstimation(SPAN) {}

// The direction is filed at the middle of its interval, so one averaged over 10 to 11 counts for
// 10.5. A null track is ignored.
void DeltaRotationParticleEstimation::setAverageGroundtrack(double* track, double t0, double t1) {
  if (!track) return;
  addTrackDirection(*track, 0.5 * t0 + 0.5 * t1);
}

// The pointer must lead to two doubles, the longitudinal factor first; it is read without a check.
void DeltaRotationParticleEstimation::setCustomData(void* data) {
  const double* factors = static_cast<const double*>(data);
  longitudinalFactor = factors[0];
  speedFactor = factors[1];
}

void DeltaRotationParticleEstimation::findSpeeds() {
  speedStart = groundspeedSamples.getValueAt(windowStart);
  speedEnd = groundspeedSamples.getValueAt(windowEnd);
  const auto& newest = groundspeedSamples.newest();
  if (iterationTime - newest.time > SPEED_AGE || !gpsGood) speedStart = speedEnd = newest.value;
}

void DeltaRotationParticleEstimation::findMaxSpeedStep() {
  maxSpeedStep = 0;
  // Only pairs that end by iterationTime count: at time 10 the window starts at 8, and the pairs
  // are 8 to 9 and 9 to 10.
  for (double k = windowStart; k + 1.0 <= iterationTime; k += 1.0)
    maxSpeedStep =
        std::max(maxSpeedStep, std::fabs(groundspeedSamples.getValueAt(k + 1.0) - groundspeedSamples.getValueAt(k)));
}

void DeltaRotationParticleEstimation::calculateMultiPassConstants() {
  windowEnd = iterationTime - 1.0;
  windowStart = windowEnd - 1.0;
  windowMid = 0.5 * windowStart + 0.5 * windowEnd;
  halfRotation = ::halfRotation(deltaRotations.integrate(windowStart, windowEnd, windowStart));
  halfRotationT = halfRotation.getTranspose();
  findSpeeds();
  accWindow.mean(windowStart, windowEnd, meanAcc);
  findMaxSpeedStep();
  // This must come before the track decision, so that a GPS that is good now counts with age zero.
  if (gpsGood) lastGpsGoodTime = iterationTime;
  useTrack = (iterationTime - lastGpsGoodTime < GPS_GOOD_AGE && speedStart > TRACK_SPEED && speedEnd > TRACK_SPEED) ||
             !hasMag;
  if (useTrack) {
    const Vector d = normalizedUnlessZero(trackDirectionSamples.getValueAt(windowMid));
    trackMatrix = Matrix3x3(Vector(0, 1, 0), d);
    axisReliability = Vector(1.0, 1.0, 1.0);
  } else {
    axisReliability = Vector(1.0, 0.1, gpsGood ? 1.0 : 0.5);
  }
  // The end lies a second past the present so that the newest steps are not cut off.
  propagation = deltaRotations.integrate(windowMid, iterationTime + 1.0);
}

bool DeltaRotationParticleEstimation::calculateRotationMatrix(Matrix3x3& out) {
  // A speed factor of 2 gives s = 0.1, which turns 20 m/s into 22 at both ends.
  const double s = SPEED_STEP * speedFactor;
  const Vector kin = velocityChangeAcceleration(halfRotation, halfRotationT, speedStart + s * speedStart,
                                                speedEnd + s * speedEnd, windowEnd - windowStart);
  Vector g = meanAcc + kin;
  // The smaller of the two magnitudes limits the correction: with g.Z = 0.4, a speed step of 1 and
  // a factor of -0.5 it is -0.4, which brings g.Z to zero. A factor of 0 changes nothing.
  g.Z += 2 * std::min(std::fabs(g.Z), maxSpeedStep) * longitudinalFactor;
  const Matrix3x3 tilt = Acceleration2RotationMatrix(normalizedUnlessZero(g));
  if (useTrack) {
    out = trackMatrix * tilt;
  } else {
    out = createYawMatrix(RotationAndMag2Heading(out, blurredMag) / DEGREES_PER_RADIAN) * tilt;
  }
  out = out * propagation;
  // The matrix is written in either case; false tells the caller that gyro or accelerometer data
  // is absent.
  return hasDeltaRotation && hasAcc;
}
