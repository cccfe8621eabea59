/*
 * Estimates the attitude from the last two GPS velocities, the accelerometer mean between them and
 * the gyro's delta rotations. The setters only store their values, and calculateRotationMatrix
 * does the work from them. Each calculation adds a gravity direction to gravitySamples, so the
 * result also depends on earlier calls. The matrix is written even when false is returned, so
 * callers must go by the return value.
 */
#include "GPSAccDeltaRotationEstimation.h"

#include "fusionFunctions.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>

using Vector = GPSAccDeltaRotationEstimation::Vector;

namespace {

constexpr double GRAVITY_SPACING = 0.05;
constexpr double GRAVITY_BLUR = 0.3333333333333333;
// Slower than this (m/s) a velocity has no usable direction, and the estimate is not valid.
constexpr double MIN_SPEED = 1.0;
// Vertical kinematic accelerations are limited to two g.
constexpr double MAX_VERTICAL = 19.62;
// The newest speed must be younger than this (seconds).
constexpr double MAX_SPEED_AGE = 1.5;
// Seconds of accelerometer readings and of delta rotations kept.
constexpr double GPS_DELTA_ACCELERATION_SPAN = 30.0;
constexpr double GPS_DELTA_ROTATION_SPAN = 10.0;

// Y points up and the track turns from Z towards X: 10 m/s at 90 degrees gives (10, verticalSpeed,
// 0).
Vector velocity(double speed, double trackDegrees, double verticalSpeed) {
  const double tau = trackDegrees / DEGREES_PER_RADIAN;
  return Vector(speed * std::sin(tau), verticalSpeed, speed * std::cos(tau));
}

// The vertical made perpendicular to a unit direction.
Vector upOf(const Vector& u) { return normalizedUnlessZero(Vector(0, 1, 0) - u * u.Y); }

}  // namespace

GPSAccDeltaRotationEstimation::GPSAccDeltaRotationEstimation()
    : AInertialEstimation(GPS_DELTA_ACCELERATION_SPAN, GPS_DELTA_ROTATION_SPAN),
      gravitySamples(Vector(0, 0, 0), 0.0, nullptr, GRAVITY_SPACING, GRAVITY_BLUR) {}

Vector GPSAccDeltaRotationEstimation::getAxisReliability() {
  return filterResult == GPSFilter::ACCEPTED || filterResult == GPSFilter::DUPLICATE ? Vector(1, 1, 1)
                                                                                        : Vector(0.1, 0, 0);
}

void GPSAccDeltaRotationEstimation::setAverageVel_abs(Vector* vel, double t0, double t1) {
  if (vel) verticalSpeedHistory.offer(vel->Y, t0, t1);
}

void GPSAccDeltaRotationEstimation::setAverageGroundspeed(double* speed, double t0, double t1) {
  if (speed) speedHistory.offer(*speed, t0, t1);
}

void GPSAccDeltaRotationEstimation::setAverageGroundtrack(double* track, double t0, double t1) {
  if (track) trackHistory.offer(*track, t0, t1);
}

Vector GPSAccDeltaRotationEstimation::meanAcceleration(double tP, double tN) {
  Vector mean(0, -9.81, 0);
  accWindow.mean(std::min(tP, tN), std::max(tP, tN), tP, mean);
  return mean;
}

bool GPSAccDeltaRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  const double gsN = speedHistory.newest, gsP = speedHistory.previous;
  const double tN = speedHistory.newestTime, tP = speedHistory.previousTime;
  Vector vN = velocity(gsN, trackHistory.newest, verticalSpeedHistory.newest);
  Vector vP = velocity(gsP, trackHistory.previous, verticalSpeedHistory.previous);
  Vector uN(0, 0, 1), uP(0, 0, 1);
  // A velocity under 1 m/s borrows the direction of the other, so no turn is seen between them. If
  // both are that slow, both directions stay along Z.
  if (vN.getLength() >= MIN_SPEED || vP.getLength() >= MIN_SPEED) {
    if (vN.getLength() < MIN_SPEED) {
      vN = vP;
    } else if (vP.getLength() < MIN_SPEED) {
      vP = vN;
    }
    uN = normalizedUnlessZero(vN);
    uP = normalizedUnlessZero(vP);
  }
  const Matrix3x3 previousPath(upOf(uP), uP);
  const Vector r = normalizedUnlessZero(previousPath.getTranspose() * uN);
  // Half of the turn is put on each side of the interval's middle, so that both velocities can be
  // expressed in the frame of that moment.
  const Matrix3x3 half = halfRotation(Matrix3x3(upOf(r), r));
  const Vector forward(0, 0, 1);
  Vector kin(0, 0, 0);
  if (tN != tP) {
    // Straight flight from 50 to 52 m/s in one second gives 2 m/s² along Z. Equal times skip the
    // division and leave zero.
    kin = (half * forward * gsN - half.getTranspose() * forward * gsP) / (tN - tP);
    kin.Y = std::max(-MAX_VERTICAL, std::min(MAX_VERTICAL, kin.Y));
  }
  const double tm = 0.5 * tN + 0.5 * tP;
  gravitySamples.addSample(normalizedUnlessZero(kin + meanAcceleration(tP, tN)), tm);
  out = Acceleration2RotationMatrix(gravitySamples.calcLastValueBlured());
  // Adding half the difference to the older track keeps the mean right across north: 350 and then
  // 10 degrees give 360, not 180.
  const double eta = (trackHistory.previous + 0.5 * AngleDiff(trackHistory.newest, trackHistory.previous)) /
                     DEGREES_PER_RADIAN;
  out = Matrix3x3(Vector(0, 1, 0), Vector(std::sin(eta), 0, std::cos(eta))) * out;
  // The attitude so far stands for tm. Reaching one second past the last end time takes in the
  // newest delta rotation whole.
  if (!deltaRotations.empty()) out = out * deltaRotations.integrate(tm, deltaRotations.getLast().endTime + 1.0, tm);
  return gsN >= MIN_SPEED && gsP >= MIN_SPEED && gpsUsable() && iterationTime - tN < MAX_SPEED_AGE;
}

bool GPSAccDeltaRotationEstimation::gpsUsable() const {
  // A duplicate fix counts as much as an accepted one, here and in getAxisReliability.
  return (filterResult == GPSFilter::ACCEPTED || filterResult == GPSFilter::DUPLICATE) &&
         lastGpsLevel == ISensor::GOOD && hasAcc && filterRating == GPSFilter::GOOD;
}

void GPSAccDeltaRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel) {
  lastGpsLevel = gpsLevel;
  setInertialWarningLevels(levels, gpsLevel, gpsLevel == ISensor::GOOD);
}
