#ifndef VANTREL_TEST_DIRECTCOURSEFIGURES_H
#define VANTREL_TEST_DIRECTCOURSEFIGURES_H

// The figures of a direct-to from a standing start, worked out on their own in the flat frame
// around the aircraft (x east, z north), to hold the program's course and every reader of it to:
// five seconds straight on along the heading, a turn at the procedure's rate and speed sampled every
// 15 degrees until the target lies ahead, then straight to the target. The pilot is steered to the
// first turn point (the aim lies on the first point that turns off the present course, at least
// 500 m away), and the way left runs from the aircraft through that point along the rest.

#include "ChartPosition.h"
#include "mathUtils.h"
#include "units.h"

#include <cmath>

struct DirectCourseFigures {
  bool rightTurn = false;
  double radiusMetres = 0;
  // Degrees turned before the straight leg: whole 15-degree steps.
  double turnDegrees = 0;
  // The bearing to the aim point, degrees true.
  double desiredBearing = 0;
  double remainingNauticalMiles = 0;
  // At the aircraft's own ground speed, seconds.
  int eteSeconds = -1;
};

inline DirectCourseFigures directCourseFigures(const ChartPosition& aircraft, double heading,
                                               const ChartPosition& target, double turnRate,
                                               double plannedKnots, double groundSpeedKnots) {
  using Point = irr::core::vector2d<double>;
  const auto along = [](double degrees) {
    return Point(std::sin(degrees / DEGREES_PER_RADIAN), std::cos(degrees / DEGREES_PER_RADIAN));
  };
  const auto bearingOf = [](const Point& v) { return wrap360(std::atan2(v.X, v.Y) * DEGREES_PER_RADIAN); };
  const irr::core::vector3d<double> t3 = ChartPosition2Vector3df64(aircraft, target, 0, DEFAULT_FRAME_HALF_SIZE);
  const Point t(t3.X, t3.Z);
  DirectCourseFigures f;
  f.radiusMetres = plannedKnots * units::METRES_PER_SECOND_PER_KNOT / (turnRate / DEGREES_PER_RADIAN);
  const double r = f.radiusMetres;
  const double straight = std::min(5 * plannedKnots / 3600 * units::METRES_PER_NAUTICAL_MILE, r);
  const Point p = along(heading) * straight;
  f.rightTurn = fold180(bearingOf(t - p) - heading) > 0;
  const double side = f.rightTurn ? 1 : -1;
  const Point centre = p + along(heading + side * 90) * r;
  // The turn's points on the circle, 15 degrees apart, while the target stays on the turn's side.
  const auto turnPoint = [&](double turned) { return centre + along(heading + side * (turned - 90)) * r; };
  while (f.turnDegrees < 360) {
    const double next = f.turnDegrees + 15;
    const double relative = fold180(bearingOf(t - turnPoint(next)) - (heading + side * next));
    if ((relative > 0) != f.rightTurn) break;
    f.turnDegrees = next;
  }
  const double chord = 2 * r * std::sin(7.5 / DEGREES_PER_RADIAN);
  const Point aim = turnPoint(15);
  f.desiredBearing = bearingOf(aim);
  const double metres = aim.getLength() + (f.turnDegrees / 15 - 1) * chord + (t - turnPoint(f.turnDegrees)).getLength();
  f.remainingNauticalMiles = metres / units::METRES_PER_NAUTICAL_MILE;
  if (groundSpeedKnots >= 0.1) f.eteSeconds = static_cast<int>(std::lround(f.remainingNauticalMiles / groundSpeedKnots * 3600));
  return f;
}

#endif
