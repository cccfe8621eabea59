/*
 * Turns one smoothed acceleration into roll and pitch at construction, leaving the caller to ask
 * isAtRest before using them.
 */
#include "InstallationLevel.h"

#include "mathUtils.h"

#include <cmath>

namespace {

// The smoothed acceleration of a device at rest, in m/s²: about one g.
constexpr double kLevelLeastAcceleration = 8.0;
constexpr double kLevelMostAcceleration = 11.0;
constexpr double kLevelLeastY = 1e-8;

}  // namespace

InstallationLevel::InstallationLevel(const irr::core::vector3d<double>& smoothed) : length(smoothed.getLength()) {
  const irr::core::vector3d<double> v = length != 0.0 ? smoothed / length : smoothed;
  normalisedY = v.Y;
  // Upright, v is (0, -1, 0): atan2 gives 180 degrees, the added 180 makes 360, and folding brings
  // it to 0.
  roll = fold180(std::atan2(v.X, v.Y) * DEGREES_PER_RADIAN + 180.0);
  pitch = fold180(std::asin(clampUnit(v.Z)) * DEGREES_PER_RADIAN);
}

bool InstallationLevel::isAtRest() const {
  return std::fabs(normalisedY) >= kLevelLeastY && length >= kLevelLeastAcceleration && length <= kLevelMostAcceleration;
}
