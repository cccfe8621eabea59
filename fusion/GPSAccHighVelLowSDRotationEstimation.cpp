/*
 * Finds the attitude by matching the mean accelerometer reading of the last GPS interval with the
 * acceleration that the GPS velocities show, gravity added. The setters fill the histories, and
 * calculateRotationMatrix reads them and gives up at the first unusable quantity. The matrix may
 * already be written when the last check returns false.
 */
#include "GPSAccHighVelLowSDRotationEstimation.h"

#include "highVelocityBasis.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>

using Vector = GPSAccHighVelLowSDRotationEstimation::Vector;

namespace {

constexpr double GRAVITY = 9.81;
// Intervals this short (seconds) give no acceleration.
constexpr double MIN_INTERVAL = 0.01;
constexpr double MIN_RELATIVE = 0.2;

}  // namespace

Vector GPSAccHighVelLowSDRotationEstimation::getAxisReliability() { return highVelocityReliability(gpsFilterResult); }

void GPSAccHighVelLowSDRotationEstimation::setAverageVel_abs(Vector* vel, double t0, double t1) {
  if (vel) verticalSpeedRing.offer(vel->Y, t0, t1);
}

void GPSAccHighVelLowSDRotationEstimation::setAverageGroundspeed(double* speed, double t0, double t1) {
  if (speed) speedRing.offer(*speed, t0, t1);
}

void GPSAccHighVelLowSDRotationEstimation::setAverageGroundtrack(double* track, double t0, double t1) {
  if (track) trackRing.offer(*track, t0, t1);
}

void GPSAccHighVelLowSDRotationEstimation::setAcc_rel(Vector* acc, double time) {
  if (!acc) return;
  accHistory.add(*acc, time);
  accReceived = true;
}

bool GPSAccHighVelLowSDRotationEstimation::absoluteAcceleration(Vector& a) const {
  const double t1 = speedRing.newestTime, t0 = speedRing.previousTime;
  // Equal times would divide by zero. Plain gravity stands in here, and calculateRotationMatrix
  // then turns the empty interval down.
  if (t1 == t0) {
    a = Vector(0, GRAVITY, 0);
    return true;
  }
  const double delta = t1 - t0;
  const double tau1 = trackRing.newest / DEGREES_PER_RADIAN, tau0 = trackRing.previous / DEGREES_PER_RADIAN;
  const double s1 = speedRing.newest, s0 = speedRing.previous;
  a = Vector((std::sin(tau1) * s1 - std::sin(tau0) * s0) / delta,
             (verticalSpeedRing.newest - verticalSpeedRing.previous) / delta,
             (std::cos(tau1) * s1 - std::cos(tau0) * s0) / delta);
  if (a.Y < -GRAVITY) return false;
  // A vertical acceleration of 12 is held at 9.81 and gives 19.62, while -3 gives 6.81. Values
  // below -9.81 are refused above, and sums too close to zero are refused below.
  a.Y = a.Y > GRAVITY ? 2 * GRAVITY : a.Y + GRAVITY;
  return std::fabs(a.Y) >= DEGENERATE_VERTICAL;
}

bool GPSAccHighVelLowSDRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  Vector absolute;
  if (!absoluteAcceleration(absolute)) return false;
  const double lo = std::min(speedRing.previousTime, speedRing.newestTime);
  const double hi = std::max(speedRing.previousTime, speedRing.newestTime);
  if (hi <= lo + MIN_INTERVAL) return false;
  Vector relative;
  if (!accHistory.mean(lo, hi, speedRing.previousTime, relative)) return false;
  // Half the difference is added to the older track, so 350 and then 10 degrees meet at 360, not
  // 180.
  const double track = trackRing.previous + AngleDiff(trackRing.newest, trackRing.previous) / 2;
  if (!highVelocityAttitude(upFromRelative(relative), absolute, track, out)) return false;
  return relative.getLength() > MIN_RELATIVE && gpsFixPassed(gpsFilterResult);
}

void GPSAccHighVelLowSDRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels,
                                                             ISensor::WarningLevel gpsLevel) {
  // accReceived stays true after the first reading, however old that reading is.
  setHighVelocityWarningLevels(levels, gpsLevel, accReceived);
}
