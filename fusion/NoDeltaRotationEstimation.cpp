/*
 * Estimates the attitude at a moment DELAY seconds in the past, then turns it forward to the
 * present. The setters put their inputs into time-stamped histories and ignore null pointers.
 * calculateRotationMatrix drives the rest: it updates the track state, reads the histories at the
 * past moment, levels by the corrected acceleration, adds the heading and applies the delta
 * rotations. setIterationTime has to come before it, and setWarningLevels after it, because that
 * reports the usable flag it leaves.
 */
#include "NoDeltaRotationEstimation.h"

#include "Quaternion.h"
#include "fusionFunctions.h"
#include "mathUtils.h"
#include "timing.h"

#include <cmath>
#include <iomanip>
#include <sstream>

using Vector = NoDeltaRotationEstimation::Vector;

namespace {

// The estimate stands for this many seconds before the iteration.
constexpr double DELAY = 2.75;
// A track younger than this (seconds) is fresh.
constexpr double FRESH_AGE = 2.0;
constexpr double WIDTH = 1.9166666666666665;
constexpr double FILTER_RATE = 23.025850929940454;
constexpr double NO_DELTA_FILTER_STEP = 0.001;
constexpr double NO_DELTA_VECTOR_SPACING = 0.001;
constexpr double SPEED_SPACING = 0.1;
// Steeper slopes than about 48 degrees keep the speed as measured.
constexpr double MAX_VELOCITY_FACTOR = 1.5;
// Slower than this (m/s) the ground track gives no heading.
constexpr double NO_DELTA_TRACK_SPEED = 0.25;
constexpr double NO_DELTA_GRAVITY = 9.81;

}  // namespace

NoDeltaRotationEstimation::FilteredHistory::FilteredHistory()
    : filter(FILTER_RATE, NO_DELTA_FILTER_STEP), samples(Vector(0, 0, 0), 0.0, nullptr, NO_DELTA_VECTOR_SPACING, WIDTH) {}

void NoDeltaRotationEstimation::FilteredHistory::add(const Vector& value, double time) {
  samples.addSample(filter.update(value, time), time);
}

// Four seconds back is beyond FRESH_AGE, so the track does not count as fresh until one has
// arrived.
NoDeltaRotationEstimation::NoDeltaRotationEstimation()
    : groundspeedSamples(0.0, 0.0, nullptr, SPEED_SPACING, WIDTH),
      trackSamples(Vector(0, 0, 0), 0.0, nullptr, NO_DELTA_VECTOR_SPACING, WIDTH),
      trackTime(getSecs() - 4) {}

void NoDeltaRotationEstimation::setDeltaRotation(Matrix3x3* delta, double startTime, double endTime) {
  if (!delta) return;
  hasDeltaRotation = true;
  deltaRotations.addSample({*delta, startTime, endTime});
}

void NoDeltaRotationEstimation::setAverageGroundspeed(double* speed, double t0, double t1) {
  if (speed) groundspeedSamples.addSample(*speed, 0.5 * t0 + 0.5 * t1);
}

void NoDeltaRotationEstimation::setAverageGroundtrack(double* track, double t0, double t1) {
  if (!track) return;
  trackTime = t1;
  // Kept as a unit vector so that values on either side of north blend properly: 359 and 1 degrees
  // average to north, not to 180.
  const double tau = *track / DEGREES_PER_RADIAN;
  trackSamples.addSample(Vector(std::sin(tau), 0, std::cos(tau)), 0.5 * t0 + 0.5 * t1);
}

void NoDeltaRotationEstimation::setAcc_rel(Vector* value, double time) {
  if (!value) return;
  accReceived = true;
  acc.add(*value, time);
}

void NoDeltaRotationEstimation::setMag_rel(Vector* value, double time) {
  if (!value) return;
  magReceived = true;
  mag.add(*value, time);
}

void NoDeltaRotationEstimation::setGyro_rel(Vector* value, double time) {
  if (!value) return;
  gyroReceived = true;
  gyro.add(*value, time);
}

void NoDeltaRotationEstimation::updateState() {
  const bool fresh = iterationTime - trackTime < FRESH_AGE;
  if (fresh) {
    // A gap restarts the wait: with the track fresh again from 100 s, the state is still
    // TRACK_FRESH at 102.75 s and becomes USABLE at 102.8 s.
    if (!trackWasFresh) freshSince = iterationTime;
    if (state == NO_TRACK) {
      state = TRACK_FRESH;
    } else if (state == TRACK_FRESH && iterationTime - freshSince > DELAY) {
      state = USABLE;
    }
  } else {
    state = NO_TRACK;
  }
  trackWasFresh = fresh;
  if (debugStream) *debugStream << "NoDeltaState: " << static_cast<int>(state) << std::endl;
}

void NoDeltaRotationEstimation::speedAndThrust(double t, const Vector& a, double& v, double& thrust) const {
  v = thrust = 0;
  if (state != USABLE) return;
  v = groundspeedSamples.getValueAt(t);
  // The change over half a second, doubled to give m/s²: from 50.0 to 50.5 m/s it is 1. Both
  // readings are already past, as t + 1.25 lies 1.5 s before the iteration.
  thrust = (groundspeedSamples.getValueAt(t + 1.25) - groundspeedSamples.getValueAt(t + 0.75)) * 2;
  // c is the sine of the slope and m one over its cosine, which turns horizontal ground speed into
  // speed along the path: c = 0.5 gives m = 1.155. Once c reaches 1 in size there is no usable
  // cosine, and m stays 1.
  const double c = (a.Z + thrust) / NO_DELTA_GRAVITY;
  const double q = 1 - c * c;
  const double m = q > 0 ? 1 / std::sqrt(q) : 1;
  if (m < MAX_VELOCITY_FACTOR) {
    thrust *= m;
    v *= m;
  }
  if (!debugStream) return;
  *debugStream << "vel fac: " << m << std::endl;
  *debugStream << "thrust: " << thrust << " v: " << v << std::endl;
}

bool NoDeltaRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  updateState();
  usable = state == USABLE;
  const double t = iterationTime - DELAY;
  const Vector a = acc.samples.getValueAt(t);
  const Vector w = gyro.samples.getValueAt(t);
  double v = 0, thrust = 0;
  speedAndThrust(t, a, v, thrust);
  // At 50 m/s a rate w.Y of 0.1 rad/s adds 5 m/s² to X. While v and thrust are zero, this is the
  // plain direction of the measured acceleration.
  out = Acceleration2RotationMatrix(normalizedUnlessZero(Vector(a.X + v * w.Y, a.Y + v * w.X, a.Z + thrust)));
  applyHeading(out, t, v);
  // Without delta rotations the result stays that of the past moment.
  if (!hasDeltaRotation) return usable;
  const Matrix3x3 forward = deltaRotations.integrate(t, iterationTime);
  out = out * forward;
  double x = 0, y = 0, z = 0;
  Quaternion(forward).toAngleAxis(x, y, z, extrapolationAngle);
  if (debugStream) {
    *debugStream << "Extrapolation angle: " << extrapolationAngle * DEGREES_PER_RADIAN << " dt: " << std::fixed
                 << std::setprecision(1) << iterationTime - t << std::defaultfloat << std::setprecision(6)
                 << std::endl;
  }
  return usable;
}

void NoDeltaRotationEstimation::applyHeading(Matrix3x3& out, double t, double v) {
  if (usable && v >= NO_DELTA_TRACK_SPEED) {
    if (debugStream) *debugStream << "Using groundvec" << std::endl;
    // Multiplied from the left, the turn about the vertical keeps the tilt already found.
    out = Matrix3x3(Vector(0, 1, 0), normalizedUnlessZero(trackSamples.getValueAt(t))) * out;
    reliability = Vector(1.0, 1.0, 1.0);
    return;
  }
  if (debugStream) *debugStream << "Using heading" << std::endl;
  const double h = RotationAndMag2Heading(out, mag.samples.getValueAt(t));
  out = createYawMatrix(h / DEGREES_PER_RADIAN) * out;
  reliability = Vector(1.0, 0.1, gpsGood ? 1.0 : 0.5);
}

void NoDeltaRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) {
  // Entry 0 of the levels is left as the caller set it.
  gpsGood = gpsLevel == ISensor::GOOD;
  levels[2] = gpsLevel;
  levels[3] = accReceived ? ISensor::GOOD : ISensor::WRONG;
  levels[1] = accReceived && usable && gpsGood && hasDeltaRotation ? ISensor::GOOD : ISensor::MAYBE_WRONG;
}
