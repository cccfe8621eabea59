/*
 * Collects the latest sensor values through its setters and turns them into an attitude when
 * calculateRotationMatrix is called. Speed samples pass through updateSpeed, which feeds their
 * rate of change to a low-pass filter; the corrected gravity vector goes through a second filter,
 * gives the tilt, and applyHeading then turns the result to a heading. A null pointer passed to a
 * value setter marks that input invalid but leaves the old value stored. setIterationTime has to
 * come before calculateRotationMatrix, because that time drives the gravity filter and the
 * integration of delta rotations.
 */
#include "SpeedAndGyrAndAccRotationEstimation.h"

#include "FusionConstants.h"
#include "fusionFunctions.h"
#include "mathUtils.h"

#include <cmath>
#include <sstream>

using Vector = SpeedAndGyrAndAccRotationEstimation::Vector;

namespace {

constexpr double SPEED_GYR_ACC_MIN_STEP = 0.0001;
// Time constants of the two filters (seconds) and the weight an old value keeps after them.
double longitudinalRate(bool airspeed) { return airspeed ? -std::log(0.5) / 0.5 : -std::log(0.3) / 0.2; }
// Here the old value keeps a tenth: about 4.6 per second for 0.5 s in the airspeed variant, about
// 11.5 per second for 0.2 s in the other.
double gravityRate(bool airspeed) { return airspeed ? std::log(10.0) / 0.5 : std::log(10.0) / 0.2; }
// Below this speed (m/s) nothing is corrected; the correction reaches its full size one span above.
constexpr double FADE_START = 2.0;
constexpr double FADE_SPAN = 2.0;

}  // namespace

// The initialisers read the parameter airspeedVariant, not the member of the same name, which is
// declared last and so is not yet set when the filters are built.
SpeedAndGyrAndAccRotationEstimation::SpeedAndGyrAndAccRotationEstimation(bool airspeedVariant)
    : fallbackSpeed(120 * fusion::METRES_PER_SECOND_PER_KNOT),
      longitudinalAccFilter(longitudinalRate(airspeedVariant), SPEED_GYR_ACC_MIN_STEP),
      gravityFilter(gravityRate(airspeedVariant), SPEED_GYR_ACC_MIN_STEP),
      airspeedVariant(airspeedVariant) {}

void SpeedAndGyrAndAccRotationEstimation::setDeltaRotation(Matrix3x3* delta, double startTime, double endTime) {
  if (delta) deltaRotations.addSample({*delta, startTime, endTime});
}

// An average belongs to the middle of its window: one from 10 s to 12 s counts as the speed at 11
// s.
void SpeedAndGyrAndAccRotationEstimation::setAverageGroundspeed(double* value, double t0, double t1) {
  if (!airspeedVariant) updateSpeed(value, 0.5 * t0 + 0.5 * t1);
}

void SpeedAndGyrAndAccRotationEstimation::setTrueAirspeed(double* tas, double time) {
  if (airspeedVariant) updateSpeed(tas, time);
}

void SpeedAndGyrAndAccRotationEstimation::updateSpeed(const double* value, double time) {
  // After a gap the first sample only restarts the pair, so no rate is taken across the gap. With
  // valid samples of 60 m/s at 10 s and 62 m/s at 11 s, the filter gets 2 m/s² at 10.5 s.
  const bool wasValid = speedValid;
  speedValid = value != nullptr;
  if (!value) return;
  // Two samples at one time have no rate; the filter keeps what it has.
  if (wasValid && time != speedTime)
    longitudinalAccFilter.update((*value - speed) / (time - speedTime), 0.5 * speedTime + 0.5 * time);
  speed = *value;
  speedTime = time;
}

void SpeedAndGyrAndAccRotationEstimation::setAcc_rel(Vector* value, double) {
  accValid = value != nullptr;
  if (value) acc = *value;
}

void SpeedAndGyrAndAccRotationEstimation::setMag_rel(Vector* value, double) {
  magValid = value != nullptr;
  if (value) mag = *value;
}

void SpeedAndGyrAndAccRotationEstimation::setGyro_rel(Vector* value, double) {
  gyroValid = value != nullptr;
  if (value) gyro = *value;
}

void SpeedAndGyrAndAccRotationEstimation::setAverageGroundtrack(double* track, double t0, double t1) {
  trackValid = track != nullptr;
  if (!track) return;
  trackAngle = *track / DEGREES_PER_RADIAN;
  trackTime = 0.5 * t0 + 0.5 * t1;
}

void SpeedAndGyrAndAccRotationEstimation::setHeadingRecommendation(bool recommended, double heading) {
  useTrack = recommended;
  headingOffset = heading;
}

// The ramp avoids a jump when taxiing turns into rolling: 1 m/s gives 0, 3 m/s gives 3 * 0.5 =
// 1.5, and from 4 m/s the speed counts in full.
double SpeedAndGyrAndAccRotationEstimation::effectiveSpeed() const {
  const double s = speedValid ? speed : fallbackSpeed;
  const double f = (s - FADE_START) / FADE_SPAN;
  if (f < 0) return 0;
  return f <= 1 ? s * f : s;
}

bool SpeedAndGyrAndAccRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  if (!gyroValid || !accValid) {
    out = Matrix3x3();
    return false;
  }
  const double s = effectiveSpeed();
  // The measured vector is gravity minus the motion's acceleration, so that acceleration is added
  // back: the cross product of the rotation rate and the velocity (0, 0, s), plus the filtered
  // change of speed along Z.
  const Vector g(acc.X + s * gyro.Y, acc.Y - s * gyro.X, acc.Z + longitudinalAccFilter.getValue());
  out = Acceleration2RotationMatrix(normalizedUnlessZero(gravityFilter.update(g, iterationTime)));
  applyHeading(out);
  return true;
}

void SpeedAndGyrAndAccRotationEstimation::applyHeading(Matrix3x3& out) {
  if (useTrack) {
    if (debugStream) *debugStream << "Using groundvec\n";
    // The track is the direction at the middle of its averaging window, so the turn since then has
    // to be added.
    const Matrix3x3 sinceTrack = deltaRotations.integrate(trackTime, iterationTime + 1.0);
    const Matrix3x3 track(Vector(0, 1, 0), Vector(std::sin(trackAngle), 0, std::cos(trackAngle)));
    // If sinceTrack equals its heading-free copy, the last two factors cancel and the track alone
    // sets the heading.
    out = track * out * removeHeadingFromMatrix(sinceTrack).getTranspose() * sinceTrack;
    reliability = Vector(1, 1, 1);
    return;
  }
  if (debugStream) *debugStream << "Using heading\n";
  const double heading = RotationAndMag2Heading(out, mag);
  out = createYawMatrix((heading + headingOffset) / DEGREES_PER_RADIAN) * out;
  // The heading now rests on the magnetometer, so the vertical axis gets a tenth of the weight.
  reliability = Vector(1, 0.1, 1);
}

void SpeedAndGyrAndAccRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels,
                                                          ISensor::WarningLevel gpsLevel) {
  // Set before the early return, so that the heading level is filled in without acceleration too.
  levels[2] = gpsLevel;
  if (!accValid) {
    levels[1] = ISensor::WRONG;
    levels[3] = ISensor::WRONG;
    return;
  }
  levels[3] = ISensor::GOOD;
  // The matrix is still computed from the fallback speed when no speed is valid, but the attitude
  // is then marked wrong.
  if (speedValid && gyroValid) {
    levels[1] = trackValid ? ISensor::GOOD : ISensor::MAYBE_WRONG;
  } else {
    levels[1] = ISensor::WRONG;
  }
}
