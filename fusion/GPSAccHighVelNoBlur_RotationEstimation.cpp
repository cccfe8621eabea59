/*
 * Computes an attitude for fast flight directly from the last stored accelerations and ground
 * track. A null argument changes nothing, so the value before it stays in use.
 */
#include "GPSAccHighVelNoBlur_RotationEstimation.h"

#include "highVelocityBasis.h"

#include <cmath>

using Vector = GPSAccHighVelNoBlur_RotationEstimation::Vector;

namespace {

constexpr double NO_BLUR_MIN_RELATIVE = 0.2;

}  // namespace

Vector GPSAccHighVelNoBlur_RotationEstimation::getAxisReliability() { return highVelocityReliability(gpsFilterResult); }

void GPSAccHighVelNoBlur_RotationEstimation::setAverageAcc_abs(Vector* acc, double, double) {
  if (acc) absAcc = *acc;
}

void GPSAccHighVelNoBlur_RotationEstimation::setAverageGroundtrack(double* track, double, double) {
  if (track) groundtrack = *track;
}

void GPSAccHighVelNoBlur_RotationEstimation::setBluredAcc_rel(Vector* acc, double) {
  if (!acc) return;
  relAcc = *acc;
  relAccNorm = acc->getLength();
  accReceived = true;
}

bool GPSAccHighVelNoBlur_RotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  // An absolute acceleration with almost no vertical part is refused before the output is touched.
  if (std::fabs(absAcc.Y) < DEGENERATE_VERTICAL) return false;
  if (!highVelocityAttitude(upFromRelative(relAcc), absAcc, groundtrack, out)) return false;
  // The attitude has been computed by now; the vector length and the GPS result only decide
  // whether it counts as valid.
  return relAccNorm > NO_BLUR_MIN_RELATIVE && gpsFixPassed(gpsFilterResult);
}

void GPSAccHighVelNoBlur_RotationEstimation::setWarningLevels(ISensor::WarningLevel* levels,
                                                              ISensor::WarningLevel gpsLevel) {
  setHighVelocityWarningLevels(levels, gpsLevel, accReceived);
}
