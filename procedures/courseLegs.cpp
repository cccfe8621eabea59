/*
 * Builds straight legs and turns as lists of course points and edits whole lists. The calcLine
 * overloads given a bearing first turn it into an end position, those without a count derive one
 * from the arc, and all end in the overload that makes two end points and lets subdivideCourseList
 * fill the space between. Turns are sampled in a flat frame centred on their start. The edits rely
 * on each point's bearing being the course flown there.
 */
#include "courseLegs.h"

#include "mathUtils.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using irr::core::vector3d;
using irr::core::vector3df;

namespace {

// The circumference of the earth sphere the positions are computed on.
constexpr double LEGS_EARTH_CIRCUMFERENCE_METRES = 40030178.52956847;
// Radians per second of the slowest turn a turn is sampled with.
constexpr double SLOWEST_TURN_RATE = 1.0 / DEGREES_PER_RADIAN;
// The turn rate, degrees per second, whose radius weighs a change of direction in the metric.
constexpr double METRIC_TURN_RATE = 3.0;
// Headings closer than this to a reversal take the side the caller chose.
constexpr double REVERSAL_BAND = 1.0;

double arcDegreesOfMetres(double metres) { return metres / LEGS_EARTH_CIRCUMFERENCE_METRES * 360.0; }

// The count for the arc between two sphere directions; opposite directions get the most.
int subdivisionCountBetween(const ChartPosition& from, const ChartPosition& to) {
  const vector3d<double> u = normalizedUnlessZero(calcVectorFromChartPositionf64(from.longitude, from.latitude));
  const vector3d<double> w = normalizedUnlessZero(calcVectorFromChartPositionf64(to.longitude, to.latitude));
  const double dot = u.dotProduct(w);
  // Rounding can push the dot product below -1, where acos gives NaN and the count would fall to
  // 0. An arc of 180 degrees yields the same 9: log2(180) + 2 is about 9.49.
  if (dot < -1.0) return 9;
  return subdivisionCountForArc(std::acos(std::min(1.0, dot)) * DEGREES_PER_RADIAN);
}

ChartPosition endOfLeg(const ChartPosition& from, double bearing, double distance) {
  const float metres = static_cast<float>(distance * units::METRES_PER_NAUTICAL_MILE);
  const float angle = static_cast<float>(bearing / DEGREES_PER_RADIAN);
  return Vector3df2ChartPosition(from, vector3df(metres * std::sin(angle), 0.0f, metres * std::cos(angle)));
}

// x' = cos d x + sin d z, z' = -sin d x + cos d z about the centre: clockwise for a positive angle.
vector3df rotatedAbout(const vector3df& point, const vector3df& centre, float cosine, float sine) {
  const float dx = point.X - centre.X;
  const float dz = point.Z - centre.Z;
  return vector3df(centre.X + cosine * dx + sine * dz, point.Y, centre.Z - sine * dx + cosine * dz);
}

bool turnsRight(double start, double end, bool leftOnReversal) {
  // Near a reversal a tiny change of heading would flip the side. The turn may then exceed 180
  // degrees: 0 to 179.5 with leftOnReversal goes left through 180.5.
  if (std::fabs(std::fabs(AngleDiff(end, start)) - 180.0) < REVERSAL_BAND) return !leftOnReversal;
  // Both headings must already be within 0 to 360. From 350 to 10 the end is smaller by 340, so
  // the turn is right through north; from 10 to 350 neither half holds and it is left.
  return (end > start && end - start < 180.0) || (end < start && start - end >= 180.0);
}

CourseElement midpoint(const CourseElement& q, const CourseElement& p) {
  const vector3d<double> a = calcVectorFromChartPositionf64(q.position.longitude, q.position.latitude);
  const vector3d<double> b = calcVectorFromChartPositionf64(p.position.longitude, p.position.latitude);
  const vector3d<double> middle = a + b;
  CourseElement m;
  calcChartPositionFromVector(middle, m.position.longitude, m.position.latitude);
  m.altitude = (q.altitude + p.altitude) / 2.0;
  // The course along a great circle changes on the way, so it is taken afresh here. Averaging the
  // end bearings would also fail across north: 350 and 10 would give 180.
  m.bearing = calcBearing(middle, b);
  m.isEntry = p.isEntry;
  return m;
}

}  // namespace

int subdivisionCountForArc(double arcDegrees) {
  const double exponent = std::log2(arcDegrees) + 2.0;
  // The negated test also catches NaN from a negative arc and minus infinity from a zero arc,
  // which must not reach the cast. An arc of 1 degree gives 2.
  if (!(exponent >= 0.0)) return 0;
  return static_cast<int>(std::floor(exponent + 0.5));
}

double usableTurnStep(double stepAngle) {
  const double step = std::fabs(stepAngle);
  if (!(step > 0.0) || !std::isfinite(step)) return FALLBACK_TURN_STEP;
  return std::max(step, FINEST_TURN_STEP);
}

ChartPosition positionAlong(const CourseElement& point, double metres) {
  const double b = point.bearing / DEGREES_PER_RADIAN;
  return Vector3df642ChartPosition(point.position, vector3d<double>(metres * std::sin(b), 0.0, metres * std::cos(b)));
}

CourseList subdivideCourseList(CourseList list, int passes) {
  if (list.empty()) return list;
  const int rounds = std::clamp(passes, 1, MOST_SUBDIVISION_PASSES);
  for (int round = 0; round < rounds; ++round) {
    // Inserting before p leaves p on its point, so the loop steps over the new midpoint and splits
    // each original pair once. Two points grow to 3, 5 and 9 in three passes.
    for (auto p = std::next(list.begin()); p != list.end(); ++p) list.insert(p, midpoint(*std::prev(p), *p));
  }
  return list;
}

CourseList calcLine(const ChartPosition& from, const ChartPosition& to, double fromAltitude, double toAltitude,
                    int subdivisions, bool isEntry) {
  CourseList leg;
  leg.push_back({from, fromAltitude, calcBearing2(from, to), isEntry});
  leg.push_back({to, toAltitude, wrap360(calcBearing2(to, from) + 180.0), isEntry});
  // Clamping before adding 1 keeps a huge count from overflowing. A count of 2 makes three passes
  // and so 9 points; a count of 0 still gives 3 points.
  return subdivideCourseList(std::move(leg), std::clamp(subdivisions, 0, MOST_SUBDIVISION_PASSES - 1) + 1);
}

CourseList calcLine(const ChartPosition& from, const ChartPosition& to, double fromAltitude, double toAltitude,
                    bool isEntry) {
  return calcLine(from, to, fromAltitude, toAltitude, subdivisionCountBetween(from, to), isEntry);
}

CourseList calcLine(const ChartPosition& from, double bearing, double distance, double fromAltitude, double toAltitude,
                    int subdivisions, bool isEntry) {
  return calcLine(from, endOfLeg(from, bearing, distance), fromAltitude, toAltitude, subdivisions, isEntry);
}

CourseList calcLine(const ChartPosition& from, double bearing, double distance, double fromAltitude, double toAltitude,
                    bool isEntry) {
  const int count = subdivisionCountForArc(arcDegreesOfMetres(distance * units::METRES_PER_NAUTICAL_MILE));
  return calcLine(from, endOfLeg(from, bearing, distance), fromAltitude, toAltitude, count, isEntry);
}

CourseList calcTurn(const ChartPosition& start, double startHeading, double endHeading, double turnRate,
                    double groundSpeed, float startAltitude, float endAltitude, bool isEntry, double stepAngle,
                    bool leftOnReversal) {
  // The sign of the rate is ignored, as the side follows from the headings. Zero or NaN fails the
  // comparison and takes the slowest rate, so the radius never divides by zero.
  const double rate = std::fabs(turnRate) > 1.0 ? std::fabs(turnRate) / DEGREES_PER_RADIAN : SLOWEST_TURN_RATE;
  const float radius = static_cast<float>(std::fabs(groundSpeed) * units::METRES_PER_SECOND_PER_KNOT / rate);
  const double s = wrap360(startHeading);
  const double e = wrap360(endHeading);
  const bool right = turnsRight(s, e, leftOnReversal);
  const double turn = wrap360(right ? e - s : s - e);
  const double step = usableTurnStep(stepAngle);
  const double signedStep = right ? step : -step;

  const float sinS = static_cast<float>(std::sin(s / DEGREES_PER_RADIAN));
  const float cosS = static_cast<float>(std::cos(s / DEGREES_PER_RADIAN));
  const float side = right ? radius : -radius;
  // X points east and Z north, so the centre lies a radius abeam of the start: heading 0 and
  // turning right puts it at X = radius, Z = 0.
  const vector3df centre(side * cosS, startAltitude, -side * sinS);
  const vector3df origin(0.0f, startAltitude, 0.0f);

  CourseList points;
  points.push_back({start, startAltitude, s, isEntry});
  const float stepCos = static_cast<float>(std::cos(signedStep / DEGREES_PER_RADIAN));
  const float stepSin = static_cast<float>(std::sin(signedStep / DEGREES_PER_RADIAN));
  vector3df point = origin;
  // The end heading itself is left to the code after the loop. For 100 degrees in steps of 15 the
  // loop adds 15 to 90, making 8 points in all. With no turn the body is skipped, so the division
  // by turn never sees zero.
  for (int k = 1; k * step < turn; ++k) {
    point = rotatedAbout(point, centre, stepCos, stepSin);
    const double altitude = startAltitude + (k * step / turn) * (endAltitude - startAltitude);
    points.push_back({Vector3df2ChartPosition(start, point), altitude, wrap360(s + k * signedStep), isEntry});
  }
  const double whole = (right ? turn : -turn) / DEGREES_PER_RADIAN;
  // Rotating from the origin in one go keeps out the rounding piled up by the repeated
  // single-precision steps and allows a shorter last step.
  const vector3df last =
      rotatedAbout(origin, centre, static_cast<float>(std::cos(whole)), static_cast<float>(std::sin(whole)));
  points.push_back({Vector3df2ChartPosition(start, last), endAltitude, e, isEntry});
  return points;
}

void applyAltitudeChange(CourseList& list, double altitudeChange, double threshold) {
  if (!(std::fabs(altitudeChange) > threshold) || list.empty()) return;
  double total = 0.0;
  for (auto p = std::next(list.begin()); p != list.end(); ++p)
    total += calcDistance2(std::prev(p)->position, p->position);
  if (total < 1.0) return;
  double covered = 0.0;
  for (auto p = list.begin(); p != list.end(); ++p) {
    if (p != list.begin()) covered += calcDistance2(std::prev(p)->position, p->position);
    // The change adds to the altitudes already there: points at 0, 1000 and 4000 m with a change
    // of 200 m gain 0, 50 and 200 m.
    p->altitude += covered / total * altitudeChange;
  }
}

void courseListCleansing(CourseList& list, double maxAngle) {
  const auto kink = [maxAngle](const CourseElement& q, const CourseElement& p) {
    if (std::fabs(AngleDiff(q.bearing, p.bearing)) > maxAngle) return true;
    // Two points at one place (where joined pieces meet) have no way between them to disagree with.
    if (q.position.longitude == p.position.longitude && q.position.latitude == p.position.latitude) return false;
    const double way = calcBearing2(q.position, p.position);
    return std::fabs(AngleDiff(q.bearing, way)) > maxAngle || std::fabs(AngleDiff(p.bearing, way)) > maxAngle;
  };
  // Each step either removes two points or moves on by one, so the walk ends.
  auto q = list.begin();
  while (q != list.end() && std::next(q) != list.end()) {
    const auto p = std::next(q);
    if (!kink(*q, *p)) {
      q = p;
      continue;
    }
    const bool first = q == list.begin();
    // This is noted ahead of the erase, which invalidates q and p but no other list iterator.
    // Stepping back lets the new neighbours be compared. A list of just two disagreeing points
    // ends up empty.
    const auto before = first ? list.end() : std::prev(q);
    list.erase(q, std::next(p));
    q = first ? list.begin() : before;
  }
}

CourseList reverseCourseList(const CourseList& list) {
  CourseList reversed;
  for (auto p = list.rbegin(); p != list.rend(); ++p) {
    reversed.push_back({p->position, p->altitude, wrap360(p->bearing + 180.0), p->isEntry});
  }
  return reversed;
}

double calcDistanceMetric(const ChartPosition& from, const ChartPosition& to, double heading, double speed,
                          double weight) {
  const double h = fold180(heading);
  // Folding makes the smaller turn count: heading 350 with the way at 10 costs 20 degrees, not
  // 340. A turn after arriving at to is not part of the cost.
  const double change = fold180(calcBearing2(from, to) - h);
  const double radius = speed / (METRIC_TURN_RATE / DEGREES_PER_RADIAN);
  // The arc of the change on the circle of that radius.
  return calcDistance2(from, to) + weight * radius * std::fabs(change) / DEGREES_PER_RADIAN;
}
