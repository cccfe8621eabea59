/*
 * Holds a procedure's location, settings and course and works out the guidance for flying along
 * it. A constructor fills the settings and has their ranges checked; the one for saved plans also
 * finds the location again, and insertInIni writes the keys it reads. setCourse stores the course
 * with the distance left at each point, which the aim length and the total length rely on. For
 * each aircraft position updatePosRelated runs findClosest, then calculateSteeringErrors on its
 * result, then the test for the end of the course, all sharing the guidance fields.
 * shallSwitchToNextProc hands the outcome of that test on once.
 */
#include "AProcedure.h"

#include "IChartElementSource.h"
#include "IChartElement.h"
#include "IProcedureFactory.h"
#include "IniFile.h"
#include "FlightData.h"
#include "UnitConverter.h"
#include "convertTo.h"
#include "courseLegs.h"
#include "iniSection.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "procedureSettingsRanges.h"
#include "units.h"

#include <cctype>
#include <cmath>
#include <iterator>
#include <limits>

using Vec = irr::core::vector3d<double>;

namespace {

// The nearest stretch is searched from this distance on.
constexpr double FARTHEST_STRETCH_METRES = 20000000.0;
// A stretch shorter than this over the ground has no gradient.
constexpr double SHORTEST_GRADED_STRETCH = 0.1;
// A course point whose bearing differs this much from the closest stretch's end can set the aim.
constexpr double AIM_BEARING_CHANGE = 5.0;
// The aim lies at least this far from the closest point, and this far beyond a course's end.
constexpr double SHORTEST_AIM_LEAD_METRES = 500.0;
// Share of a turn's lead distance at which the aim point moves on to the next leg.
constexpr double AIM_LEAD_SHARE = 0.75;
// Below this ground speed in knots there is no time en route.
constexpr double SLOWEST_MOVING_KNOTS = 0.1;
// Near the end of the course the procedure is finished.
constexpr double FINISH_METRES = 200.0;
// How far from the stored position a chart element is looked for again, nautical miles.
constexpr double RECONNECT_RADIUS_NM = 3.0;
constexpr const char* AUTO_ALTITUDE_TEXT = "auto";

// A course point in a flat frame in metres around the origin: X to the east, Z to the north, Y the
// altitude itself, not a height relative to the origin.
Vec flatOf(const ChartPosition& origin, const CourseElement& point) {
  return ChartPosition2Vector3df64(origin, point.position, point.altitude, DEFAULT_FRAME_HALF_SIZE);
}

// The point of the stretch from a to b nearest to the point p, in three dimensions.
Vec nearestOnStretch(const Vec& a, const Vec& b, const Vec& p) {
  const Vec ab = b - a;
  const double length2 = ab.getLengthSQ();
  // Two course points at the same place would make the division below one by zero.
  if (length2 <= 0.0) return a;
  // The share of the stretch at which p's foot lies: 250 m along a 1000 m stretch gives 0.25.
  // Values outside 0 to 1 are held at the ends, so the result never leaves the stretch.
  const double t = (p - a).dotProduct(ab) / length2;
  if (t <= 0.0) return a;
  if (t >= 1.0) return b;
  return a + ab * t;
}

// Whether the text starts with a number (after blanks and a sign): otherwise, like a missing key,
// it holds no value at all.
bool startsWithNumber(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i != std::string::npos && (text[i] == '-' || text[i] == '+')) ++i;
  // Accepts ".5" and "-.5" as numbers; words such as "auto" or "nan" fail at the digit test.
  if (i != std::string::npos && i < text.size() && text[i] == '.') ++i;
  return i != std::string::npos && i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

// The result points into the section and must not outlive the entry; null means a missing key or a
// text that is no number.
const std::string* valueOf(const IniFile::Section& section, const std::string& key) {
  const auto found = section.find(key);
  return found == section.end() || !startsWithNumber(found->second) ? nullptr : &found->second;
}

// A number as the settings store reads one, but only where the text starts with one.
bool readNumber(const IniFile::Section& section, const std::string& key, double& value) {
  const std::string* text = valueOf(section, key);
  if (!text) return false;
  value = convertStringTo<double>(*text);
  // The value has been overwritten even when this returns false, so a caller must look at the
  // result before using it.
  return std::isfinite(value);
}

// An integer read as the settings store reads one: digits up to the first other character, values
// beyond an int's range at its limit.
bool readInteger(const IniFile::Section& section, const std::string& key, int& value) {
  const std::string* text = valueOf(section, key);
  if (!text) return false;
  value = convertStringTo<int>(*text);
  return true;
}

// A missing key leaves the value; a present one that is no number makes it unusable, so that the
// range check replaces it and says so.
void readSetting(const IniFile::Section& section, const std::string& key, double& value) {
  if (section.find(key) == section.end()) return;
  double read = 0.0;
  value = readNumber(section, key, read) ? read : std::numeric_limits<double>::quiet_NaN();
}

// Unlike readSetting, a missing or unreadable key does not keep the flag's earlier value but
// clears it; any number other than 0 sets it.
void readFlag(const IniFile::Section& section, const std::string& key, bool& flag) {
  int read = 0;
  flag = readInteger(section, key, read) && read != 0;
}

}  // namespace

AProcedure::AProcedure(IProcedureFactory* factory) : factory(factory) {
  // The general values go over the defaults before the range check, so that an unusable one is
  // caught too. Without a factory the defaults stand.
  if (factory) factory->writeGeneralValues(settings);
  const std::string replaced = keepSettingsInRange(settings);
  if (!replaced.empty()) diag("Procedure: %s out of range, the defaults are used\n", replaced.c_str());
}

// The factory's general values are not applied here: a setting missing from the plan keeps its
// default. A problem with the location is only recorded in loadProblem, and the settings are still
// read.
AProcedure::AProcedure(IChartElementSource* chart, IProcedureFactory* factory, const IniFile& file,
                       const std::string& section, unsigned index)
    : factory(factory) {
  const IniFile::Section& keys = file.getSection(section);
  const std::string prefix = keyPrefix(index);
  readLocation(chart, file, section, prefix);
  readSetting(keys, prefix + "targetTurnRate", settings.targetTurnRate);
  readSetting(keys, prefix + "targetGroundSpeed", settings.targetGroundSpeed);
  // The word "auto" is no number: readSetting would turn it into NaN and the range check would
  // report it. Skipping it leaves the default target altitude.
  if (file.get(section, prefix + "targetAltitude") != AUTO_ALTITUDE_TEXT) {
    readSetting(keys, prefix + "targetAltitude", settings.targetAltitude);
  }
  readSetting(keys, prefix + "positionTolerance", settings.positionTolerance);
  readSetting(keys, prefix + "altitudeTolerance", settings.altitudeTolerance);
  readSetting(keys, prefix + "speedTolerance", settings.speedTolerance);
  readFlag(keys, prefix + "checkAltitude", settings.checkAltitude);
  readFlag(keys, prefix + "checkCourse", settings.checkCourse);
  readFlag(keys, prefix + "checkGroundSpeed", settings.checkGroundSpeed);
  const std::string replaced = keepSettingsInRange(settings);
  if (!replaced.empty()) {
    diag("Saved procedure %s in %s: %s missing or out of range, the defaults are used\n", prefix.c_str(),
         section.c_str(), replaced.c_str());
  }
}

void AProcedure::nameAtLocation(IChartElementSource* chart, const std::string& prefix,
                                const std::string& userPosition, std::string& name) const {
  // A null chart is a normal case, since dragging to a free position renames with one.
  if (!chart || locationType != CHART_ELEMENT_LOCATION) {
    name = userPosition;
    return;
  }
  IChartElement* element = chart->getChartElement(locationChartIndex);
  if (!element) return;
  units::UnitConverter aviation(true);
  name = prefix + element->getIndicatedLabel(false, &aviation);
}

// The element must not be null and must be the one the index stands for; neither is checked here.
void AProcedure::placeAtElement(IChartElement* element, int index) {
  locationType = CHART_ELEMENT_LOCATION;
  locationChartIndex = index;
  location = element->getPosition();
}

double AProcedure::targetAltitudeOr(double altitude) const {
  return settings.targetAltitude == ProcedureSettings::AUTO_ALTITUDE ? altitude : settings.targetAltitude;
}

double AProcedure::savedNumber(const IniFile& file, const std::string& section, const std::string& key) {
  const double value = getFromIniSection(file, section, key, 0.0);
  return std::isfinite(value) ? value : 0.0;
}

// Index 2 gives "proc[2].", so its kind of location is stored under "proc[2].loctype". Reading and
// writing share this prefix and must keep doing so.
std::string AProcedure::keyPrefix(unsigned index) { return "proc[" + std::to_string(index) + "]."; }

void AProcedure::readLocation(IChartElementSource* chart, const IniFile& file, const std::string& section,
                              const std::string& prefix) {
  const IniFile::Section& keys = file.getSection(section);
  double type = NO_LOCATION;
  // The range is checked while the value is still a double, because converting a negative or too
  // large one to unsigned is undefined.
  if (!readNumber(keys, prefix + "loctype", type) || type < NO_LOCATION || type > CHART_ELEMENT_LOCATION) {
    loadProblem = "its kind of location is missing or unknown";
    return;
  }
  locationType = static_cast<unsigned>(type);
  // Longitudes may be given from -180 or up to 360, so -10 and 350 both pass. Reading stops at the
  // first failure and can leave half a position, which is why it is reset below.
  const bool positioned = readNumber(keys, prefix + "locpos.longitude", location.longitude) &&
                          readNumber(keys, prefix + "locpos.latitude", location.latitude) &&
                          std::fabs(location.latitude) <= 90.0 && location.longitude >= -180.0 &&
                          location.longitude <= 360.0;
  // A procedure without a location needs no position, so a missing one is no problem there.
  if (locationType != NO_LOCATION && !positioned) {
    loadProblem = "its position is missing or not a position";
    location = {0, 0};
    return;
  }
  if (locationType != CHART_ELEMENT_LOCATION) return;
  // Element indexes change with the chart data: the element is found again by type and position.
  int ownType = -1;
  readInteger(keys, prefix + "ownType", ownType);
  double nearest = std::numeric_limits<double>::max();
  const std::list<int> near =
      chart ? chart->findChartElementsInVicinity(location, RECONNECT_RADIUS_NM, false, false) : std::list<int>();
  // Taken as not found until a candidate matches: with no chart or no match the procedure stays
  // free at the saved position. A match sets the kind and index but does not move the location
  // onto the element.
  locationType = FREE_LOCATION;
  for (const int candidate : near) {
    IChartElement* element = chart->getChartElement(candidate);
    if (!element || element->getType() != ownType) continue;
    const double d = calcDistance2(element->getPosition(), location);
    // Written as a negation so that a distance that is not a number is skipped as well; of equally
    // near elements the first one stays.
    if (!(d < nearest)) continue;
    nearest = d;
    locationType = CHART_ELEMENT_LOCATION;
    locationChartIndex = candidate;
  }
}

// Moves the location and has the name follow; the course is not recomputed here and stays until
// setCourse gets a new one.
void AProcedure::dragTo(const ChartPosition& position) {
  if (!isDraggable()) return;
  locationType = FREE_LOCATION;
  location = position;
  recalculateName(nullptr);
}

void AProcedure::dragTo(IChartElementSource* chart, int index) {
  if (!chart || !isDraggable()) return;
  IChartElement* element = chart->getChartElement(index);
  // All checks come before the first change, so a failed drag leaves the procedure as it was.
  if (!element) return;
  locationType = CHART_ELEMENT_LOCATION;
  locationChartIndex = index;
  location = element->getPosition();
  recalculateName(chart);
}

// Sums the distances from the end backwards: legs of 1000 m and 500 m give 1500, 500 and 0. Course
// and distances must be replaced together, as findClosest uses one index for both.
void AProcedure::setCourse(CourseList course) {
  courseList = std::move(course);
  remainingMetres.assign(courseList.size(), 0.0);
  size_t i = courseList.size();
  for (auto p = courseList.rbegin(); p != courseList.rend(); ++p) {
    --i;
    // The last point has no successor and keeps 0. Going in reverse, std::prev(p) is the point
    // that follows p on the course.
    if (p != courseList.rbegin())
      remainingMetres[i] = remainingMetres[i + 1] + calcDistance2(p->position, std::prev(p)->position);
  }
}

ChartPosition AProcedure::getStartPosition() const {
  return courseList.empty() ? ChartPosition{0, 0} : courseList.front().position;
}

ChartPosition AProcedure::getFinalPosition() const {
  return courseList.empty() ? ChartPosition{0, 0} : courseList.back().position;
}

// The first point's remaining distance is the whole course: 18520 m gives 10 NM.
double AProcedure::calcTotalLength() const {
  return remainingMetres.empty() ? 0.0 : remainingMetres.front() / units::METRES_PER_NAUTICAL_MILE;
}

// Picks the stretch by its distance in space but returns the distance over the ground, in metres.
// A course of one point has no stretch: the output arguments then keep the caller's values and the
// distance is that to the point.
double AProcedure::findClosest(const ChartPosition& position, double altitude, ChartPosition& closest,
                               double& courseBearing, double& courseAltitude, double& gradient, bool updateGuidance) {
  if (courseList.empty()) {
    closest = location;
    return calcDistance2(position, location);
  }
  // The frame is centred on the aircraft, so it lies at X and Z 0 with only its altitude. Counting
  // height lets it tell apart legs that cross at different altitudes.
  const Vec aircraft(0.0, altitude, 0.0);
  double best = FARTHEST_STRETCH_METRES;
  auto bestEnd = courseList.end();
  size_t bestEndIndex = 0;
  Vec bestPoint = flatOf(position, courseList.front());
  auto q = courseList.begin();
  Vec from = bestPoint;
  size_t index = 1;
  for (auto p = std::next(q); p != courseList.end(); q = p, ++p, ++index) {
    const Vec to = flatOf(position, *p);
    const Vec nearest = nearestOnStretch(from, to, aircraft);
    const double d = (nearest - aircraft).getLength();
    // On a tie the earlier stretch stays. Outside a corner both legs have the corner as their
    // nearest point, and the leg before it supplies bearing and gradient.
    if (d < best) {
      best = d;
      bestEnd = p;
      bestEndIndex = index;
      bestPoint = nearest;
      closest = Vector3df642ChartPosition(position, nearest);
      const Vec stretch = to - from;
      // With X before Z the angle runs clockwise from north, from -180 to 180: due west comes out
      // as -90, not 270.
      courseBearing = std::atan2(stretch.X, stretch.Z) * DEGREES_PER_RADIAN;
      courseAltitude = nearest.Y;
      const double ground = std::hypot(stretch.X, stretch.Z);
      // Metres of climb per metre over the ground, negative in a descent: 300 m down over 6000 m
      // is -0.05.
      gradient = ground > SHORTEST_GRADED_STRETCH ? stretch.Y / ground : 0.0;
    }
    from = to;
  }
  const double groundDistance = std::hypot(bestPoint.X, bestPoint.Z);
  if (!updateGuidance) return groundDistance;

  // The aim: the first later point that turns off the closest stretch's course and lies beyond the
  // lead a turn onto it needs; else 500 m beyond the end.
  const CourseElement* aim = &courseList.back();
  size_t aimIndex = courseList.size() - 1;
  bool aimFound = false;
  if (bestEnd != courseList.end()) {
    const double reference = wrap360(bestEnd->bearing);
    // Runs along with the iterator p, to find the remaining distance of the chosen point.
    size_t k = bestEndIndex + 1;
    for (auto p = std::next(bestEnd); p != courseList.end(); ++p, ++k) {
      const double change = headingDiff(wrap360(p->bearing), reference);
      if (change < AIM_BEARING_CHANGE) continue;
      // At 120 knots and 3 degrees per second, a change of 90 degrees gives about 1389 m. One of
      // 10 degrees gives only about 154 m, so the 500 m minimum applies.
      const double lead = std::max(units::METRES_PER_SECOND_PER_KNOT * settings.targetGroundSpeed * AIM_LEAD_SHARE *
                                       change / settings.targetTurnRate,
                                   SHORTEST_AIM_LEAD_METRES);
      const Vec at = flatOf(position, *p);
      // A turn point within the lead counts as reached and the search goes on, so the aim moves to
      // the next leg before the corner.
      if (std::hypot(at.X - bestPoint.X, at.Z - bestPoint.Z) <= lead) continue;
      aim = &*p;
      aimIndex = k;
      aimFound = true;
      break;
    }
  }
  // Aiming beyond the last point keeps the bearing steady as the aircraft nears the end.
  guidance.aimPosition = aimFound ? aim->position : positionAlong(*aim, SHORTEST_AIM_LEAD_METRES);
  guidance.aimAltitude = aim->altitude / units::METRES_PER_FOOT;
  guidance.bearing = calcBearing2(position, guidance.aimPosition);
  guidance.aimBearingFromClosest = calcBearing2(closest, guidance.aimPosition);
  guidance.aimCourse = aim->bearing;
  // Straight to the aim's course point, then along the course to the end. The 500 m added beyond
  // the end are not counted, as aim->position is the course point itself.
  guidance.length =
      (calcDistance2(position, aim->position) + remainingMetres[aimIndex]) / units::METRES_PER_NAUTICAL_MILE;
  const bool stretchFound = bestEnd != courseList.end();
  guidance.altitudeWarning =
      stretchFound && settings.checkAltitude && std::fabs(bestPoint.Y - altitude) > settings.altitudeTolerance;
  guidance.courseWarning =
      stretchFound && settings.checkCourse && static_cast<float>(groundDistance) > settings.positionTolerance;
  return groundDistance;
}

double AProcedure::calculateSteeringErrors(const ChartPosition& closest, double courseBearing, double courseAltitude,
                                           double gradient, const ChartPosition& position, double heading,
                                           double altitude) {
  // The aircraft's place seen from the closest point, in metres. The c pair is the unit vector of
  // the course, the t pair that of the heading.
  const Vec offset = ChartPosition2Vector3df64(closest, position, 0.0, DEFAULT_FRAME_HALF_SIZE);
  const double cx = std::sin(courseBearing / DEGREES_PER_RADIAN), cz = std::cos(courseBearing / DEGREES_PER_RADIAN);
  const double tx = std::sin(heading / DEGREES_PER_RADIAN), tz = std::cos(heading / DEGREES_PER_RADIAN);
  const double along = offset.X * cx + offset.Z * cz;
  // The aircraft's foot on the course line; the e pair below leads from the aircraft to that foot.
  const double px = along * cx, pz = along * cz;
  const double ex = px - offset.X, ez = pz - offset.Z;
  // The sign of the cross product tells on which side of the nose the course lies. Heading north,
  // 100 m west of a northbound course, ex is 100 and tz is 1, so it says right; exactly on the
  // line also counts as right.
  guidance.steerRight = tz * ex - tx * ez >= 0.0;
  guidance.crossTrackDistance = std::hypot(ex, ez) / units::METRES_PER_NAUTICAL_MILE;
  const double desired = courseAltitude + gradient * std::hypot(px, pz);
  // Positive above the desired altitude. The guidance holds feet, while the returned altitude
  // stays in metres.
  guidance.altitudeDeviation = (altitude - desired) / units::METRES_PER_FOOT;
  guidance.desiredAltitude = desired / units::METRES_PER_FOOT;
  return desired;
}

void AProcedure::updatePosRelated(ChartPosition position, double altitude, double groundSpeed, double heading) {
  // Without a course there is nothing to steer by: no bearing, not a bearing of north.
  if (courseList.empty()) {
    guidance.bearing = -1.0;
    guidance.aimBearingFromClosest = -1.0;
    guidance.aimCourse = 0.0;
    return;
  }
  // This must run first: the steering errors and the test for the end read the closest point it
  // stores, and the time en route needs its length.
  findClosest(position, altitude, guidance.closestPosition, guidance.closestBearing, guidance.closestAltitude,
              guidance.altitudeGradient, true);
  calculateSteeringErrors(guidance.closestPosition, guidance.closestBearing, guidance.closestAltitude,
                          guidance.altitudeGradient, position, heading, altitude);
  guidance.groundSpeedWarning =
      settings.checkGroundSpeed &&
      static_cast<float>(std::fabs(std::fabs(settings.targetGroundSpeed) - std::fabs(groundSpeed))) >
          settings.speedTolerance;
  // The negated comparison also catches a speed that is not a number, and keeps the division below
  // from a speed near zero.
  if (!(groundSpeed >= SLOWEST_MOVING_KNOTS)) {
    guidance.ete = -1;
    return;
  }
  // Nautical miles by knots are hours: 10 NM at 120 knots give 300 seconds. Adding 0.5 before the
  // floor rounds to the nearest second.
  const double seconds = std::floor(guidance.length / groundSpeed * 3600.0 + 0.5);
  // A time beyond what an int holds is no usable estimate.
  guidance.ete = seconds >= 0.0 && seconds <= std::numeric_limits<int>::max() ? static_cast<int>(seconds) : -1;
  switchToNext = findsNextProcedure(position, heading);
}

// Negative numbers mean that there is no value; getDesiredBearing passes such a bearing on
// unchanged. The closest point and the steering errors keep their last values.
void AProcedure::clearGuidance() {
  guidance.bearing = -1.0;
  guidance.aimBearingFromClosest = -1.0;
  guidance.length = -1.0;
  guidance.ete = -1;
  guidance.altitudeWarning = guidance.courseWarning = guidance.groundSpeedWarning = false;
}

// Needs a course with at least one point; updatePosRelated returns before this call when there is
// none.
bool AProcedure::findsNextProcedure(const ChartPosition& position, double heading) const {
  const CourseElement& last = courseList.back();
  // Keeps an earlier leg of a course that runs past its own end from finishing it by the second
  // test below.
  const bool closestAtEnd = calcDistance2(guidance.closestPosition, last.position) < FINISH_METRES;
  if (calcDistance2(position, guidance.closestPosition) < FINISH_METRES &&
      calcDistance2(position, last.position) < FINISH_METRES) {
    return true;
  }
  // Past the point 200 m before the end, along the last point's course.
  const ChartPosition before = positionAlong(last, -FINISH_METRES);
  const Vec offset = ChartPosition2Vector3df64(before, position, 0.0, DEFAULT_FRAME_HALF_SIZE);
  const double b = last.bearing / DEGREES_PER_RADIAN;
  // Positive once the aircraft is beyond the line across the course at that point, however far to
  // the side. On a last course of 90 degrees, 150 m west of the end gives 50.
  const bool passed = offset.X * std::sin(b) + offset.Z * std::cos(b) > 0.0;
  // The heading must also lie within 90 degrees of the last course, so flying back over the end
  // does not finish it.
  return passed && headingDiff(wrap360(heading), wrap360(last.bearing)) < 90.0 && closestAtEnd;
}

// Reading the answer clears it, so each finish is reported once; ask in one place only.
bool AProcedure::shallSwitchToNextProc() {
  const bool finished = switchToNext;
  switchToNext = false;
  return finished;
}

double AProcedure::getDesiredBearing(const FlightData* flight) const {
  // A negative bearing says there is none yet.
  if (!flight || guidance.bearing < 0) return guidance.bearing;
  // Bearing 5 with a variation of 10 gives -5, which wraps to 355.
  const FlightData::Derived& derived = flight->derived();
  // A magnetic bearing just east of north lies below 360, not below 0, as every reader expects.
  if (derived.magneticReference && derived.magneticVariationAvailable)
    return wrap360(guidance.bearing - derived.magneticVariation);
  return guidance.bearing;
}

// The keys must match those the constructor for saved plans reads, since a misspelt one would
// silently bring back a default or clear a flag.
void AProcedure::insertInIni(IChartElementSource* chart, IniFile* file, const std::string& section,
                             unsigned index) const {
  const std::string prefix = keyPrefix(index);
  const auto set = [&](const char* key, const std::string& value) { file->set(section, prefix + key, value); };
  const auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
  set("name", factory ? factory->getName() : std::string());
  set("loctype", convertToString<unsigned>(locationType));
  set("locpos.longitude", convertToString<double>(location.longitude));
  set("locpos.latitude", convertToString<double>(location.latitude));
  set("targetTurnRate", convertToString<double>(settings.targetTurnRate));
  set("targetGroundSpeed", convertToString<double>(settings.targetGroundSpeed));
  set("targetAltitude", settings.targetAltitude == ProcedureSettings::AUTO_ALTITUDE
                            ? std::string(AUTO_ALTITUDE_TEXT)
                            : convertToString<double>(settings.targetAltitude));
  set("positionTolerance", convertToString<double>(settings.positionTolerance));
  set("altitudeTolerance", convertToString<double>(settings.altitudeTolerance));
  set("speedTolerance", convertToString<double>(settings.speedTolerance));
  set("checkAltitude", flag(settings.checkAltitude));
  set("checkCourse", flag(settings.checkCourse));
  set("checkGroundSpeed", flag(settings.checkGroundSpeed));
  // The element's index is not saved, as it changes with the chart data. Its type goes in instead,
  // and readLocation looks for an element of that type near the saved position.
  if (locationType != CHART_ELEMENT_LOCATION || !chart) return;
  if (IChartElement* element = chart->getChartElement(locationChartIndex)) {
    set("ownType", convertToString<int>(element->getType()));
  }
}
