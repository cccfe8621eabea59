/*
 * Finds an attitude by building the same pair of directions twice, once in the device frame and
 * once in the earth frame, and taking the rotation between the two bases. The remaining functions
 * translate the GPS filter's result and the presence of acceleration into reliabilities and
 * warning levels.
 */
#include "highVelocityBasis.h"

#include "mathUtils.h"

#include <cmath>

using Vector = irr::core::vector3d<double>;

Vector upFromRelative(const Vector& relative) { return -normalizedUnlessZero(relative); }

bool highVelocityAttitude(const Vector& up, const Vector& absolute, double trackDegrees, Matrix3x3& out) {
  if (std::fabs(up.Y) < DEGENERATE_VERTICAL) return false;
  const Vector a = normalizedUnlessZero(absolute);
  // The second vector has no X part, and its Y is chosen so that the product with up is zero: up.Y
  // * (-up.Z / up.Y) + up.Z = 0.
  const Matrix3x3 deviceBasis(up, normalizedUnlessZero(Vector(0, -up.Z / up.Y, 1)));
  const double tau = trackDegrees / DEGREES_PER_RADIAN;
  const double s = std::sin(tau), c = std::cos(tau);
  // Y is solved so that the track direction becomes perpendicular to a; this divides by a.Y, which
  // must not be near zero.
  const Matrix3x3 earthBasis(a, normalizedUnlessZero(Vector(s, (-s * a.X - c * a.Z) / a.Y, c)));
  out = earthBasis * deviceBasis.getTranspose();
  return true;
}

bool gpsFixPassed(int filterResult) { return filterResult == 0 || filterResult == 1; }

Vector highVelocityReliability(int filterResult) {
  return gpsFixPassed(filterResult) ? Vector(1, 1, 1) : Vector(0.1, 0, 0);
}

void setHighVelocityWarningLevels(ISensor::WarningLevel* levels, ISensor::WarningLevel gpsLevel, bool accReceived) {
  levels[1] = accReceived && gpsLevel == ISensor::GOOD ? ISensor::GOOD : ISensor::MAYBE_WRONG;
  levels[2] = gpsLevel;
  levels[3] = accReceived ? ISensor::GOOD : ISensor::WRONG;
}
