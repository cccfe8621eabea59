/*
 * Checks a split sentence and its numbers before it writes a field, so a refused sentence leaves
 * the previous sample whole.
 */
#include "FlyBoxParser.h"

#include "convertTo.h"
#include "mathUtils.h"
#include "UnitConverter.h"

#include <cmath>

namespace {

constexpr double FLYBOX_GRAVITY = 9.81;

}  // namespace

bool FlyBoxParser::parse(const std::vector<std::string_view>& fields, bool checksumOk) {
  // The sentence name takes fields[0], so nine values need at least ten fields.
  if (!checksumOk || fields.size() < VALUE_COUNT + 1) return false;
  const bool rollFirst = fields[0] == "FBX";
  if (!rollFirst && fields[0] != "PFBX") return false;
  double v[VALUE_COUNT + 1];
  for (size_t i = 1; i <= VALUE_COUNT; ++i) v[i] = convertStringTo<double>(std::string(fields[i]));
  // Sums and products of the largest numbers a text can hold overflow.
  const double headingDegrees = v[3] + v[4];
  if (!std::isfinite(headingDegrees) || !std::isfinite(v[9] * FLYBOX_GRAVITY)) return false;
  roll = (rollFirst ? v[1] : v[2]) / DEGREES_PER_RADIAN;
  pitch = (rollFirst ? v[2] : v[1]) / DEGREES_PER_RADIAN;
  // Parts of 350 and 20 degrees are kept as 370, in radians; FlyBoxConnection wraps the heading it
  // derives from this.
  heading = headingDegrees / DEGREES_PER_RADIAN;
  altitude = v[5] * units::METRES_PER_FOOT;
  verticalSpeed = v[6] * units::metresPerSecondPer(units::FEET_PER_MINUTE);
  seaLevelPressure = v[7];
  airSpeed = v[8];
  lateralAcceleration = v[9];
  newSample = true;
  return true;
}
