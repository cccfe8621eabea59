#include "TrafficPatternApproach.h"

#include "IniFile.h"
#include "convertTo.h"
#include "courseEntries.h"
#include "courseLegs.h"
#include "iniSection.h"
#include "mathUtils.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <iterator>

const std::string TrafficPatternApproach::appId = "TrafficPatternApproach";

namespace {

// Every turn of the circuit is a standard-rate turn sampled every 15 degrees.
constexpr double CIRCUIT_TURN_RATE = 3.0;
constexpr double PATTERN_TURN_STEP = 15.0;
// The most the final may run off the runway's course, degrees.
constexpr double WIDEST_FINAL_ANGLE = 65.0;
// Height differences up to this (metres) need no climb or descent leg of their own.
constexpr double LEVEL_BAND = 10.0;
// Above the threshold where the climb-out starts, metres, unless the altitude is checked.
constexpr double CLIMB_OUT_HEIGHT = 33.0;
// Off the centre line by less than this (degrees) the base is not extended.
constexpr double CENTRED_FINAL = 0.5;
// How far a joining point's change of direction weighs against its distance.
constexpr double JOIN_TURN_WEIGHT = 2.0;
constexpr double FARTHEST_JOIN = 9999999999.0;
constexpr double QUARTER_TURN_RADIANS = 1.570796327;

// Puts the piece in front of the course, flown the other way round.
void prependReversed(CourseList& course, const CourseList& piece) {
  CourseList reversed = reverseCourseList(piece);
  course.splice(course.begin(), reversed);
}

// The course point where joining costs the aircraft least; the earliest of equal ones.
CourseList::iterator cheapestJoin(CourseList& course, const ChartPosition& position, double speed) {
  double best = FARTHEST_JOIN;
  auto found = course.begin();
  for (auto p = course.begin(); p != course.end(); ++p) {
    const double cost = calcDistanceMetric(position, p->position, p->bearing, speed, JOIN_TURN_WEIGHT);
    if (cost < best) {
      best = cost;
      found = p;
    }
  }
  return found;
}

}  // namespace

std::unique_ptr<TrafficPatternApproach> TrafficPatternApproach::make(const ApproachServices& services,
                                                                     const AppRunway& runway,
                                                                     const FinalApproachFix& fix, bool isLeftTraffic,
                                                                     double tpAltitude, IProcedureFactory* factory) {
  if (!findsRunway(services.chart, runway) || !fixExists(services.chart, fix)) return nullptr;
  return std::unique_ptr<TrafficPatternApproach>(
      new TrafficPatternApproach(services, runway, fix, isLeftTraffic, tpAltitude, factory));
}

TrafficPatternApproach::TrafficPatternApproach(const ApproachServices& services, const IniFile& file,
                                               const std::string& section, unsigned index,
                                               IProcedureFactory* factory)
    : AApproach(services, file, section, index, factory) {
  const std::string prefix = keyPrefix(index);
  isLeftTraffic = getFromIniSection(file, section, prefix + "isLeftTraffic", false);
  tpAltitude = savedNumber(file, section, prefix + "tpAltitude");
}

double TrafficPatternApproach::glideGradient() const {
  const double g = (fafAltitude - thresholdElevation) / finalLength;
  return std::isfinite(g) && g > 0.0 ? g : STANDARD_GLIDE_GRADIENT;
}

void TrafficPatternApproach::calculateCourseList(ChartPosition position, double altitude, double heading) {
  CourseList course = buildFinal();
  if (course.empty()) return;
  const double R = appRunway.runwayBearing;
  const double s = isLeftTraffic ? 90.0 : -90.0;
  const double P = tpAltitude, Hf = fafAltitude, L = finalLength;
  const double speed = settings.targetGroundSpeed;
  const double v = speed * units::METRES_PER_SECOND_PER_KNOT;
  // The arc of a quarter turn at the circuit's turn rate, metres.
  const double A = v / (CIRCUIT_TURN_RATE / DEGREES_PER_RADIAN) * QUARTER_TURN_RADIANS;
  const double g = glideGradient();
  const auto turn = [&](const ChartPosition& from, double startHeading, double endHeading, double startAltitude,
                        double endAltitude, bool isEntry) {
    return calcTurn(from, startHeading, endHeading, CIRCUIT_TURN_RATE, speed, static_cast<float>(startAltitude),
                    static_cast<float>(endAltitude), isEntry, PATTERN_TURN_STEP, true);
  };
  const double base = wrap360(R + 180.0 + s);

  const double climbOut =
      thresholdElevation + (settings.checkAltitude ? 2.0 * settings.altitudeTolerance : CLIMB_OUT_HEIGHT);
  CourseList upwind = calcLine(farEnd, R, L / units::METRES_PER_NAUTICAL_MILE, climbOut, Hf, 1, true);
  const ChartPosition upwindEnd = upwind.back().position;
  const double baseAltitude = std::min(P, Hf + A * g);

  // The final runs at most 65 degrees off the runway's course.
  double c = finalCourse();
  const double offCourse = fold180(c - R);
  if (std::fabs(offCourse) > WIDEST_FINAL_ANGLE) {
    c = std::floor(wrap360(R + (offCourse > 0 ? WIDEST_FINAL_ANGLE : -WIDEST_FINAL_ANGLE)) + 0.5);
  }
  prependReversed(course, turn(fafPosition, wrap360(c + 180.0), base, Hf, baseAltitude, false));
  CourseElement B = course.front();
  if (P - B.altitude > LEVEL_BAND) {
    prependReversed(course, calcLine(B.position, base, std::fabs(P - B.altitude) / g / units::METRES_PER_NAUTICAL_MILE,
                                     B.altitude, P, 1, false));
    B = course.front();
  }
  // A fix off the centre line away from the circuit lengthens the base.
  const double d = fold180(c - R);
  if ((isLeftTraffic && d < -CENTRED_FINAL) || (!isLeftTraffic && d > CENTRED_FINAL)) {
    const double extension = std::fabs(std::sin(d / DEGREES_PER_RADIAN) * L) + A;
    prependReversed(course, calcLine(B.position, base, extension / units::METRES_PER_NAUTICAL_MILE, B.altitude,
                                     B.altitude, 1, false));
    B.position = course.front().position;
  }
  prependReversed(course, turn(B.position, base, R, P, P, false));
  B.position = course.front().position;
  const double b = calcBearing2(B.position, upwindEnd), e = calcDistance2(B.position, upwindEnd);
  const double downwind = e * std::cos(fold180(b - R) / DEGREES_PER_RADIAN) / units::METRES_PER_NAUTICAL_MILE;
  prependReversed(course, calcLine(B.position, R, downwind, P, P, 1, false));
  B.position = course.front().position;
  prependReversed(course, turn(B.position, R, wrap360(R + s), P, P, false));

  // Joined at its cheapest point; what lies before it is flown after the upwind.
  const auto join = cheapestJoin(course, position, v);
  const CourseElement joining = *join;
  CourseList rest;
  rest.splice(rest.begin(), course, course.begin(), join);
  CourseList entry = calcPerfectEntry(position, altitude, heading, joining.position, joining.altitude,
                                      joining.bearing, speed, settings.targetTurnRate);
  course.splice(course.begin(), entry);

  CourseList crosswind = turn(upwindEnd, R, wrap360(R - s), Hf, baseAltitude, true);
  const CourseElement X = crosswind.back();
  if (!rest.empty()) rest.pop_front();
  if (P - X.altitude > LEVEL_BAND) {
    CourseList climb = calcLine(X.position, wrap360(R - s),
                                std::fabs(P - X.altitude) / g / units::METRES_PER_NAUTICAL_MILE, X.altitude, P, 1,
                                true);
    rest.splice(rest.begin(), climb);
  }
  rest.splice(rest.begin(), crosswind);
  rest.splice(rest.begin(), upwind);
  course.splice(course.end(), rest);
  course.push_back(joining);
  setCourse(std::move(course));
}

void TrafficPatternApproach::insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                                         unsigned index) const {
  AApproach::insertInIni(chart, file, section, index);
  const std::string prefix = keyPrefix(index);
  file->set(section, prefix + "isLeftTraffic", isLeftTraffic ? "1" : "0");
  file->set(section, prefix + "tpAltitude", convertToString<double>(tpAltitude));
}
