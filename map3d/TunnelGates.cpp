/*
 * Turns a course into a list of gates in a flat frame centred on the aircraft. tunnelGates picks
 * the leg nearest over the ground, projects the aircraft onto it and lays gates both ways from
 * there, then goes on along the following and the preceding legs until each direction's count is
 * used up. Every further leg starts its spacing afresh at its own first point. Positions are
 * worked out in double and become float only when a gate is stored.
 */
#include "TunnelGates.h"

#include "mathUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

using irr::core::vector3d;
using irr::core::vector3df;

namespace {

constexpr double SHORTEST_LEG = 1e-7;
// Longitude differences wrap the short way round for any course.
constexpr double HALF_SIZE = 1e7;
// Gates closer than this, metres, stand on one place.
constexpr double SAME_PLACE = 1;

using Point = CourseList::const_iterator;

// Without the altitude the height is 0, so closestLeg compares distances over the ground only.
vector3d<double> placed(const ChartPosition& aircraft, const CourseElement& point, bool withAltitude) {
  return ChartPosition2Vector3df64(aircraft, point.position, withAltitude ? point.altitude : 0.0, HALF_SIZE);
}

// The projection is clamped to the ends: for a (0, 0, 0), b (10, 0, 0) and p (15, 0, 5), t drops
// from 1.5 to 1 and the distance is about 7.07. A leg of no length is measured from a.
double distanceToSegment(const vector3d<double>& a, const vector3d<double>& b, const vector3d<double>& p) {
  const vector3d<double> ab = b - a;
  const double length2 = ab.getLengthSQ();
  const double t = length2 > 0 ? std::clamp((p - a).dotProduct(ab) / length2, 0.0, 1.0) : 0.0;
  return (a + ab * t - p).getLength();
}

vector3df toFloat(const vector3d<double>& v) {
  return {static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z)};
}

struct Leg {
  const CourseElement& from;
  const CourseElement& to;
  vector3d<double> a, unit;
  double length;

  Leg(const ChartPosition& aircraft, const CourseElement& from, const CourseElement& to)
      : from(from), to(to), a(placed(aircraft, from, true)) {
    const vector3d<double> ab = placed(aircraft, to, true) - a;
    length = ab.getLength();
    unit = length < SHORTEST_LEG ? vector3d<double>() : ab / length;
  }
  // Divides by length, so callers first rule out legs shorter than SHORTEST_LEG. The course comes
  // from the bearings of the points, not from unit, so walking a leg backwards does not turn its
  // gates round.
  TunnelGate at(double w) const {
    const double share = w / length;
    return {toFloat(a + unit * w), static_cast<float>(directionBetween(from.bearing, to.bearing, share)),
            from.isEntry || to.isEntry};
  }
};

// Gates every spacing metres from the leg's start while fewer than maxCount are counted.
void gatesAlong(const Leg& leg, double spacing, int maxCount, int& count, std::vector<TunnelGate>& gates) {
  if (leg.length < SHORTEST_LEG) return;
  // The end itself is left out: a leg of 250 m at spacing 100 gets gates at 0, 100 and 200.
  for (double w = 0; count < maxCount && w < leg.length; w += spacing) {
    gates.push_back(leg.at(w));
    ++count;
  }
}

Point closestLeg(const CourseList& course, const ChartPosition& aircraft) {
  Point best = course.begin();
  double bestDistance = std::numeric_limits<double>::max();
  // Needs at least two points, which tunnelGates checks before; of equally near legs the first
  // wins.
  for (Point p = course.begin(); std::next(p) != course.end(); ++p) {
    const double d = distanceToSegment(placed(aircraft, *p, false), placed(aircraft, *std::next(p), false), {});
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

}  // namespace

std::vector<TunnelGate> tunnelGates(const CourseList& course, const ChartPosition& aircraft, double altitude,
                                    double spacing) {
  std::vector<TunnelGate> gates;
  if (course.size() < 2 || spacing <= 0) return gates;
  const Point start = closestLeg(course, aircraft);
  const Point end = std::next(start);
  const bool endIsLast = std::next(end) == course.end();
  const Leg closest(aircraft, *start, *end);
  if (closest.length < SHORTEST_LEG) return gates;
  const double along = std::clamp((vector3d<double>(0, altitude, 0) - closest.a).dotProduct(closest.unit), 0.0,
                                  closest.length);
  const double t = along / spacing;
  // With along 250 and spacing 100, t is 2.5: forward starts at 3 (300 m) and back at 2 (200 m).
  double forward = std::ceil(t);
  // Backwards from the gate before the first one ahead, so that none is drawn twice.
  double back = forward - 1;
  // A first gate beyond the end moves onto it: along 250 on a leg of 280 gives 2.8 steps, a gate
  // at 280.
  if (forward * spacing > closest.length) forward = closest.length / spacing;
  int forwardCount = 0;
  int backCount = 0;
  while (forwardCount < TUNNEL_GATES_FORWARD) {
    if (forward * spacing > closest.length) {
      // The end of the leg carries a gate already when the last step landed on it.
      const bool onEnd = forwardCount > 0 && closest.length - (forward - 1) * spacing < SAME_PLACE;
      if (endIsLast && !onEnd) {
        gates.push_back(closest.at(closest.length));
        ++forwardCount;
      }
      break;
    }
    gates.push_back(closest.at(forward * spacing));
    ++forwardCount;
    forward += 1;
  }
  for (; back > -1e-8 && backCount < TUNNEL_GATES_BACK; back -= 1, ++backCount) gates.push_back(closest.at(back * spacing));
  for (Point p = end; std::next(p) != course.end() && forwardCount < TUNNEL_GATES_FORWARD; ++p) {
    gatesAlong(Leg(aircraft, *p, *std::next(p)), spacing, TUNNEL_GATES_FORWARD, forwardCount, gates);
  }
  // A count left over means the loop ran out of legs, and gatesAlong puts no gate on a leg's end.
  if (!endIsLast && forwardCount < TUNNEL_GATES_FORWARD) {
    const CourseElement& last = course.back();
    const CourseElement& beforeLast = *std::prev(course.end(), 2);
    gates.push_back({toFloat(placed(aircraft, last, true)), static_cast<float>(last.bearing),
                     last.isEntry || beforeLast.isEntry});
  }
  for (Point p = start; p != course.begin() && backCount < TUNNEL_GATES_BACK; --p) {
    gatesAlong(Leg(aircraft, *p, *std::prev(p)), spacing, TUNNEL_GATES_BACK, backCount, gates);
  }
  return gates;
}

TunnelGateSize tunnelGateSize(const ProcedureSettings& settings) {
  TunnelGateSize size;
  if (settings.checkCourse) size.width = static_cast<float>(2 * settings.positionTolerance);
  if (settings.checkAltitude) size.height = static_cast<float>(2 * settings.altitudeTolerance);
  return size;
}
