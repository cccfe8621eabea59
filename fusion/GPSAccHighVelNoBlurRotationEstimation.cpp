/*
 * Keeps the newest accelerations, ground track and GPS result and builds one attitude from them on
 * request, without any averaging of its own. Null pointers leave the stored values as they were.
 * The attitude may already be in the output when calculateRotationMatrix returns false, so callers
 * must go by the return value.
 */
#include "GPSAccHighVelNoBlurRotationEstimation.h"

#include "highVelocityBasis.h"

#include <cmath>

using Vector = GPSAccHighVelNoBlurRotationEstimation::Vector;

namespace {

constexpr double NO_BLUR_MIN_RELATIVE = 0.2;

}  // namespace

Vector GPSAccHighVelNoBlurRotationEstimation::getAxisReliability() { return highVelocityReliability(gpsFilterResult); }

void GPSAccHighVelNoBlurRotationEstimation::setAverageAcc_abs(Vector* acc, double, double) {
  if (acc) absAcc = *acc;
}

void GPSAccHighVelNoBlurRotationEstimation::setAverageGroundtrack(double* track, double, double) {
  if (track) groundtrack = *track;
}

void GPSAccHighVelNoBlurRotationEstimation::setBluredAcc_rel(Vector* acc, double) {
  if (!acc) return;
  relAcc = *acc;
  relAccNorm = acc->getLength();
  accReceived = true;
}

bool GPSAccHighVelNoBlurRotationEstimation::calculateRotationMatrix(Matrix3x3& out) {
  if (std::fabs(absAcc.Y) < DEGENERATE_VERTICAL) return false;
  if (!highVelocityAttitude(upFromRelative(relAcc), absAcc, groundtrack, out)) return false;
  // relAccNorm starts at 0, so this stays false until an accelerometer vector longer than 0.2 has
  // arrived.
  return relAccNorm > NO_BLUR_MIN_RELATIVE && gpsFixPassed(gpsFilterResult);
}

void GPSAccHighVelNoBlurRotationEstimation::setWarningLevels(ISensor::WarningLevel* levels,
                                                              ISensor::WarningLevel gpsLevel) {
  setHighVelocityWarningLevels(levels, gpsLevel, accReceived);
}
