/*
 * Computes the paths that lead an aircraft onto a course: a turn followed by a direct line, the
 * shortest turn-straight-turn path between two headings, and the interception of a course at a
 * given angle. The geometry is done in a flat metre frame around a local start point and converted
 * back to chart positions. The direct path and the interception are laid out level first and get
 * their altitude change at the end, while the perfect entry spreads it by distance flown. For a
 * distant target the perfect entry begins with the direct path.
 */
#include "courseEntries.h"

#include "courseLegs.h"
#include "diagnostics.h"
#include "lineIntersection.h"
#include "mathUtils.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <vector>

using irr::core::line2d;
using irr::core::vector2d;
using irr::core::vector3d;
using irr::core::vector3df;
using Point = vector2d<double>;  // flat frame: X metres east, Y metres north

namespace {

constexpr double EARTH_CIRCUMFERENCE_METRES = 40030178.52956847;
// An altitude change of this much or less along a course is not spread.
constexpr double ENTRY_ALTITUDE_CHANGE_THRESHOLD = 5.0;
// The straight piece before the starting turn: this many seconds of flight, at most one radius.
constexpr double STRAIGHT_PIECE_SECONDS = 5.0;
// Beyond this the perfect entry first flies direct to a point this far before the target.
constexpr double DIRECT_BEFORE_ENTRY_METRES = 92600.0;
constexpr double ENTRY_FIX_METRES = 46300.0;
constexpr double ENTRY_TURN_STEP = 15.0;
// The entry's arcs are sampled every 9 degrees.
constexpr double ARC_STEP_SINE = 0.1564344650604887;
constexpr double ARC_STEP_COSINE = 0.9876883405919292;
// 40 steps of 9 degrees make one full circle.
constexpr int ARC_STEPS_PER_CIRCLE = 40;
constexpr double FULL_CIRCLE = 6.283185308;
// Beyond this the interception first turns towards the target and flies to this distance from it.
constexpr double INTERCEPT_APPROACH_METRES = 64820.0;
// A join point this far or less beyond the target needs no extra point.
constexpr double JOIN_SLACK_METRES = 30.0;
constexpr double LINE_LENGTH_METRES = 10000.0;

Point flatEntryPoint(const ChartPosition& origin, const ChartPosition& position) {
  const vector3d<double> v = ChartPosition2Vector3df64(origin, position, 0.0, DEFAULT_FRAME_HALF_SIZE);
  return Point(v.X, v.Z);
}

ChartPosition positionOf(const ChartPosition& origin, const Point& p) {
  return Vector3df642ChartPosition(origin, vector3d<double>(p.X, 0.0, p.Y));
}

// Compass degrees: sine gives east and cosine north, so 90 becomes (1, 0).
Point direction(double degrees) {
  return Point(std::sin(degrees / DEGREES_PER_RADIAN), std::cos(degrees / DEGREES_PER_RADIAN));
}

// The centre r to the right (or left) of the heading from the point.
Point sideCentre(const Point& at, double heading, double r, bool right) {
  // Heading north, the right-hand centre is r to the east; heading east, it is r to the south.
  const double side = right ? r : -r;
  const double h = heading / DEGREES_PER_RADIAN;
  return Point(at.X + side * std::cos(h), at.Y - side * std::sin(h));
}

// Clockwise for a positive sine, about the centre.
Point rotated(const Point& p, const Point& centre, double cosine, double sine) {
  const Point d = p - centre;
  return Point(centre.X + cosine * d.X + sine * d.Y, centre.Y - sine * d.X + cosine * d.Y);
}

// Positive when b lies anticlockwise of a, since X points east and Y north.
double cross(const Point& a, const Point& b) { return a.X * b.Y - a.Y * b.X; }

// In double precision; a zero vector stays zero.
Point unitOf(const Point& v) {
  const double length = v.getLength();
  return length > 0.0 ? v / length : v;
}
int sign(double v) { return (v > 0.0) - (v < 0.0); }

// The target's bearing from the position relative to the heading, in [-180, 180].
double relativeBearing(const ChartPosition& at, const ChartPosition& target, double heading) {
  return fold180(calcBearing2(at, target) - heading);
}

ChartPosition offsetAlong(const ChartPosition& origin, double bearing, double metres) {
  return positionOf(origin, direction(bearing) * metres);
}

// A turning circle. Its radius is not stored: the functions below take one r that holds for both
// circles.
struct Circle {
  Point centre;
  bool right;  // flown clockwise
};

struct Tangent {
  Point leave;   // on the first circle
  Point arrive;  // on the second
};

// The tangent that leaves the first circle and meets the second in their turning directions.
bool tangentBetween(const Circle& c1, const Circle& c2, double r, Tangent& tangent) {
  const Point d = c2.centre - c1.centre;
  const double o = d.getLength();
  vector2d<float> unit(static_cast<float>(d.X), static_cast<float>(d.Y));
  unit.normalize();
  const Point u(unit.X, unit.Y);
  // Circles turned the same way are joined by a tangent parallel to the line of centres. A
  // clockwise turn has its centre on the right, so the path runs to the left of that line.
  // Coinciding centres give no direction and no tangent.
  if (c1.right == c2.right) {
    if (!(o > 1e-8)) return false;
    const Point normal = c1.right ? Point(-u.Y, u.X) : Point(u.Y, -u.X);
    tangent = {c1.centre + normal * r, c2.centre + normal * r};
    return true;
  }
  // Circles turned opposite ways are joined by a tangent crossing midway between the centres,
  // which exists only while they do not overlap. With centres 10 apart and r = 3, alpha is 36.9
  // degrees and s is 4, so the straight piece is 8 long.
  if (!(r < o / 2.0 - 1e-8)) return false;
  const double alpha = std::asin(2.0 * r / o);
  const double sine = c1.right ? std::sin(alpha) : -std::sin(alpha);
  const Point w = rotated(u, Point(0, 0), std::cos(alpha), sine);
  const Point middle = (c1.centre + c2.centre) * 0.5;
  const double s = std::sqrt(o * o / 4.0 - r * r);
  tangent = {middle - w * s, middle + w * s};
  return true;
}

// The angle turned on the circle from one point to the other in its direction.
double arcAngle(const Circle& c, const Point& from, const Point& to) {
  const Point a = unitOf(from - c.centre);
  const Point b = unitOf(to - c.centre);
  // Rounding can push the product of two unit vectors just past 1, where acos would return NaN.
  const double angle = std::acos(std::clamp(a.dotProduct(b), -1.0, 1.0));
  const double turn = cross(a, b);
  // acos knows only the shorter way round. When the second point lies behind in the turning
  // direction, the rest of the circle is flown: 90 degrees behind means 270 turned.
  const bool ahead = c.right ? turn <= 0.0 : turn >= 0.0;
  return ahead ? angle : FULL_CIRCLE - angle;
}

// The points of the arc after from, every 9 degrees, ending with end; bounded by one circle.
void sampleArc(std::vector<Point>& points, const Circle& c, Point current, const Point& end) {
  const double sine = c.right ? ARC_STEP_SINE : -ARC_STEP_SINE;
  const Point e = end - c.centre;
  for (int i = 0; i < ARC_STEPS_PER_CIRCLE; ++i) {
    const Point next = rotated(current, c.centre, ARC_STEP_COSINE, sine);
    // The sign changes when a step crosses the line through the centre and the end. That line also
    // meets the circle on the far side, which the dot product rules out. An arc of 20 degrees
    // yields points at 9 and 18 and then the end itself; an arc without length yields just the
    // end.
    const bool passes = sign(cross(current - c.centre, e)) != sign(cross(next - c.centre, e));
    if (passes && e.dotProduct(next - c.centre) > 0.0) break;
    points.push_back(next);
    current = next;
  }
  points.push_back(end);
}

// The sampled turn-straight-turn path in the flat frame of the start; only the start when no
// tangent exists.
std::vector<Point> entryPath(double heading, const Point& target, double course, double r) {
  const Point start(0, 0);
  const Circle starts[] = {{sideCentre(start, heading, r, true), true}, {sideCentre(start, heading, r, false), false}};
  const Circle ends[] = {{sideCentre(target, course, r, true), true}, {sideCentre(target, course, r, false), false}};
  double best = EARTH_CIRCUMFERENCE_METRES;
  const Circle* first = nullptr;
  const Circle* second = nullptr;
  Tangent chosen{};
  // Both turning directions at the start are tried with both at the target, and the shortest path
  // wins. On equal lengths the earlier pair stays, with right turns tried first.
  for (const Circle& c1 : starts) {
    for (const Circle& c2 : ends) {
      Tangent tangent{};
      if (!tangentBetween(c1, c2, r, tangent)) continue;
      const double length = r * arcAngle(c1, start, tangent.leave) + (tangent.arrive - tangent.leave).getLength() +
                            r * arcAngle(c2, tangent.arrive, target);
      if (!(length < best)) continue;
      best = length;
      first = &c1;
      second = &c2;
      chosen = tangent;
    }
  }
  std::vector<Point> points{start};
  if (!first) return points;
  // Each sampled arc appends its own end, so the leave point and the target come from the two
  // calls and only the arrive point is added by hand.
  sampleArc(points, *first, start, chosen.leave);
  points.push_back(chosen.arrive);
  sampleArc(points, *second, chosen.arrive, target);
  return points;
}

}  // namespace

CourseList calcDirectWithStartingTurn(const ChartPosition& from, double heading, const ChartPosition& to,
                                      double stepAngle, double groundSpeed, double turnRate, double fromAltitude,
                                      double toAltitude, bool isEntry) {
  // Speed over angular speed: 120 knots, about 61.7 m/s, at 3 degrees per second gives about 1180
  // m.
  const double r = groundSpeed * units::METRES_PER_SECOND_PER_KNOT / (turnRate / DEGREES_PER_RADIAN);
  // A target nearer than one turning diameter may be out of the turn's reach, so a plain line is
  // returned.
  if (calcDistance2(from, to) < 2.0 * r) return calcLine(from, to, fromAltitude, toAltitude, isEntry);

  const double nm = units::METRES_PER_NAUTICAL_MILE;
  // At 120 knots five seconds cover about 309 m; the radius caps the piece for fast turn rates.
  const double straight = std::min(STRAIGHT_PIECE_SECONDS * groundSpeed / 3600.0, r / nm) * nm;
  const float h = static_cast<float>(heading / DEGREES_PER_RADIAN);
  const float s = static_cast<float>(straight);
  const ChartPosition pieceEnd = Vector3df2ChartPosition(from, vector3df(s * std::sin(h), 0.0f, s * std::cos(h)));
  const int count = subdivisionCountForArc(straight / EARTH_CIRCUMFERENCE_METRES * 360.0);
  CourseList course = calcLine(from, pieceEnd, fromAltitude, fromAltitude, count, isEntry);

  const ChartPosition p = course.back().position;
  const bool right = relativeBearing(p, to, heading) > 0.0;
  // The sign of the step carries the side: a negative one makes the sine negative, and rotated
  // then turns anticlockwise about the left-hand centre.
  const double step = right ? usableTurnStep(stepAngle) : -usableTurnStep(stepAngle);
  const Point centre = sideCentre(Point(0, 0), heading, r, right);
  const double cosine = std::cos(step / DEGREES_PER_RADIAN);
  const double sine = std::sin(step / DEGREES_PER_RADIAN);
  // One full circle at most: a target inside the turning circle keeps its side for ever.
  const int mostSteps = static_cast<int>(std::ceil(360.0 / std::fabs(step)));
  Point point(0, 0);
  double turned = heading;
  bool facing = false;
  for (int i = 0; i < mostSteps && !facing; ++i) {
    point = rotated(point, centre, cosine, sine);
    turned += step;
    const ChartPosition at = positionOf(p, point);
    // The turn ends once the target has changed sides. The point where that happens is not kept,
    // so the direct line leaves from the last point before it: with 15-degree steps and a distant
    // target 50 degrees to the right, from the one turned by 45.
    facing = (relativeBearing(at, to, turned) > 0.0) != right;
    if (!facing) course.push_back({at, fromAltitude, turned, isEntry});
  }
  // The course laid so far is discarded here in favour of a plain line from the original position.
  if (!facing) return calcLine(from, to, fromAltitude, toAltitude, isEntry);

  course.splice(course.end(), calcLine(course.back().position, to, fromAltitude, fromAltitude, isEntry));
  applyAltitudeChange(course, toAltitude - fromAltitude, ENTRY_ALTITUDE_CHANGE_THRESHOLD);
  return course;
}

CourseList calcPerfectEntry(const ChartPosition& from, double fromAltitude, double fromHeading, const ChartPosition& to,
                            double toAltitude, double toCourse, double groundSpeed, double turnRate) {
  CourseList course;
  ChartPosition start = from;
  double heading = fromHeading;
  double startAltitude = fromAltitude;
  if (calcDistance2(from, to) > DIRECT_BEFORE_ENTRY_METRES) {
    const double back = calcBearing2(to, from);
    const ChartPosition fix = offsetAlong(to, back, ENTRY_FIX_METRES);
    const double d = calcDistance2(from, fix);
    // The fix gets the share of the altitude change that matches its share of the way: from 100 km
    // out, d is 53.7 km and the fix takes 53.7 percent of the change.
    const double fixAltitude = fromAltitude + d / (ENTRY_FIX_METRES + d) * (toAltitude - fromAltitude);
    course = calcDirectWithStartingTurn(from, fromHeading, fix, ENTRY_TURN_STEP, groundSpeed, turnRate, fromAltitude,
                                        fixAltitude, true);
    diag("D-> to faf\n");
    start = fix;
    // back points from the target to the aircraft, so its opposite is the heading towards the
    // target with which the entry path starts at the fix.
    heading = wrap360(back + 180.0);
    startAltitude = fixAltitude;
  }
  const double r = groundSpeed * units::METRES_PER_SECOND_PER_KNOT / (turnRate / DEGREES_PER_RADIAN);
  std::vector<ChartPosition> positions;
  for (const Point& p : entryPath(heading, flatEntryPoint(start, to), toCourse, r)) positions.push_back(positionOf(start, p));
  // Ends the path on the exact target rather than on its converted flat point. When entryPath
  // found no tangent and returned only the start, this leaves a straight line.
  positions.push_back(to);

  std::vector<double> covered(positions.size(), 0.0);
  for (size_t i = 1; i < positions.size(); ++i)
    covered[i] = covered[i - 1] + calcDistance2(positions[i - 1], positions[i]);
  const double total = covered.back();
  for (size_t i = 0; i < positions.size(); ++i) {
    // Altitude follows the distance covered: 3000 m of 12000 m on a climb from 1000 to 2000 gives
    // 1250. A path without length keeps the starting altitude until its end.
    const double share = total > 0.0 ? covered[i] / total : 0.0;
    const double bearing = i + 1 < positions.size() ? calcBearing2(positions[i], positions[i + 1]) : toCourse;
    course.push_back({positions[i], startAltitude + share * (toAltitude - startAltitude), bearing, true});
  }
  return course;
}

CourseList calculateInterception(const ChartPosition& from, double heading, double altitude,
                                 const ChartPosition& target, double course, double targetAltitude, double turnRate,
                                 double groundSpeed, bool inbound, double interceptAngle, double stepAngle,
                                 bool endAtTarget, bool isEntry) {
  CourseList result;
  ChartPosition start = from;
  const float level = static_cast<float>(altitude);
  if (calcDistance2(from, target) > INTERCEPT_APPROACH_METRES) {
    result =
        calcTurn(from, heading, calcBearing2(from, target), turnRate, groundSpeed, level, level, true, stepAngle, true);
    const ChartPosition turned = result.back().position;
    start = offsetAlong(target, calcBearing2(target, turned), INTERCEPT_APPROACH_METRES);
    result.splice(result.end(), calcLine(turned, start, altitude, altitude, false));
  }
  // The final part is built backwards, leaving the target along v and being reversed later, so the
  // aircraft ends up flying v + 180. An outbound course of 090 gives v = 270 and is flown as 090;
  // an inbound one of 090 is flown as 270.
  const double v = wrap360(inbound ? course : course + 180.0);
  const Point toStart = unitOf(flatEntryPoint(start, target) * -1.0);
  const double below = wrap360(v - interceptAngle);
  const double above = wrap360(v + interceptAngle);
  const auto angleTo = [&](double bearing) {
    return std::acos(std::clamp(direction(bearing).dotProduct(toStart), -1.0, 1.0));
  };
  // Takes the intercept direction nearer to where the start lies as seen from the target. With v =
  // 270, an angle of 45 and the start on bearing 200, it is 225, 25 degrees off, rather than 315.
  const double h = angleTo(below) < angleTo(above) ? below : above;

  CourseList turnA = calcTurn(target, v, h, turnRate, groundSpeed, level, level, isEntry, stepAngle, true);
  // Leaves the start on the opposite of h, so that this turn's exit and the reversed turnA's entry
  // share one straight line once turnA has been shifted.
  CourseList turnB =
      calcTurn(start, heading, wrap360(h + 180.0), turnRate, groundSpeed, level, level, isEntry, stepAngle, true);
  const Point a = flatEntryPoint(start, turnA.back().position);
  const Point b = flatEntryPoint(start, turnB.back().position);
  Point join(0, 0);  // parallel lines that never meet join at the start
  intersectLines(line2d<double>(a, a + direction(v) * LINE_LENGTH_METRES),
                 line2d<double>(b, b + direction(h) * LINE_LENGTH_METRES), join, false);
  // Moving turnA by this along v puts its outer end on the line out of turnB. The straight piece
  // between the two turns needs no points of its own.
  Point shift = join - a;
  if (endAtTarget) {
    // A negative product means the join would lie past the target in the direction flown; the turn
    // then stays at the target.
    if (shift.dotProduct(direction(v)) < 0.0) {
      shift = Point(0, 0);
    } else if (shift.getLength() > JOIN_SLACK_METRES) {
      CourseElement before = turnA.front();
      // The loop below adds the shift to every point, so it is subtracted here first. With a shift
      // of 5000 m the copied point returns to the target while the turn moves 5000 m out, and the
      // reversed course still ends at the target.
      before.position = positionOf(start, flatEntryPoint(start, before.position) - shift);
      turnA.push_front(before);
    }
  }
  for (CourseElement& point : turnA) point.position = positionOf(start, flatEntryPoint(start, point.position) + shift);

  result.splice(result.end(), turnB);
  // Reversed, the turn is flown from the intercept line onto the course, after turnB.
  result.splice(result.end(), reverseCourseList(turnA));
  courseListCleansing(result, 1.5 * usableTurnStep(stepAngle));
  // Every piece so far was laid at the starting altitude, so the change is applied once over the
  // joined course.
  applyAltitudeChange(result, targetAltitude - altitude, ENTRY_ALTITUDE_CHANGE_THRESHOLD);
  return result;
}
