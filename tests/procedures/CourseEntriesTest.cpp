#include "DiagnosticsCapture.h"
#include "ProcedureFixture.h"
#include "courseEntries.h"
#include "courseLegs.h"
#include "mathUtils.h"
#include "units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The turn radius at 115 kt and 3 degrees per second, about 1130 m.
const double radius = 115.0 * units::METRES_PER_SECOND_PER_KNOT / (3.0 / DEGREES_PER_RADIAN);

std::vector<CourseElement> points(const CourseList& list) { return {list.begin(), list.end()}; }

double courseLength(const std::vector<CourseElement>& course, size_t from = 0) {
  double length = 0;
  for (size_t i = from + 1; i < course.size(); ++i) length += calcDistance2(course[i - 1].position, course[i].position);
  return length;
}

bool samePositions(const CourseList& a, const CourseList& b) {
  if (a.size() != b.size()) return false;
  auto q = b.begin();
  for (const CourseElement& p : a) {
    if (p.position.longitude != q->position.longitude || p.position.latitude != q->position.latitude) return false;
    ++q;
  }
  return true;
}

CourseList direct(const ChartPosition& to, double heading, double toAltitude, double step = 15.0) {
  return calcDirectWithStartingTurn(FIXTURE_ORIGIN, heading, to, step, 115.0, 3.0, 1000.0, toAltitude, false);
}

}  // namespace

TEST(DirectCourse, ATargetWithinTwoTurnRadiiOrInsideTheTurningCircleGetsTheStraightLeg) {
  const struct {
    const char* name;
    ChartPosition to;
  } cases[] = {
      {"2 km away", offset(2000, 0)},
      // Beyond two radii from the start, but inside the circle of the right turn: no turn ever faces
      // it (the literal turn would circle for ever).
      {"inside the turning circle", offset(1.95 * radius, 0.5 * radius)},
  };
  for (const auto& c : cases) {
    const CourseList course = direct(c.to, 0.0, 1005.0);
    EXPECT_TRUE(samePositions(course, calcLine(FIXTURE_ORIGIN, c.to, 1000.0, 1005.0, false))) << c.name;
    // Without a starting turn even 5 m of altitude change are flown.
    EXPECT_DOUBLE_EQ(course.back().altitude, 1005.0) << c.name;
  }
}

TEST(DirectCourse, ATargetAheadNeedsNoTurn) {
  const ChartPosition to = offset(0, 20000);
  const std::vector<CourseElement> course = points(direct(to, 0.0, 1000.0));
  // Five seconds at 115 kt (296 m, 3 points), then the leg to the target.
  EXPECT_EQ(course.size(), 3u + calcLine(course[2].position, to, 0, 0, false).size());
  for (const CourseElement& p : course) {
    EXPECT_NEAR(p.position.longitude, FIXTURE_ORIGIN.longitude, 1e-9);
    EXPECT_NEAR(wrap360(p.bearing + 1.0), 1.0, 1e-5);
    EXPECT_FALSE(p.isEntry);
  }
  EXPECT_NEAR(calcDistance2(FIXTURE_ORIGIN, course[2].position), 5.0 * 115.0 / 3600.0 * units::METRES_PER_NAUTICAL_MILE, 0.1);
}

TEST(DirectCourse, TheStartingTurnFacesTheTargetAndCarriesItsUnwrappedHeading) {
  const ChartPosition to = offset(20000, 0);  // east, with the aircraft heading 350
  const std::vector<CourseElement> course = points(direct(to, 350.0, 1000.0));
  ASSERT_GT(course.size(), 3u);
  // Straight piece, then turn points 15 degrees apart from 365 on, until the target lies ahead.
  double last = 350.0;
  size_t turnPoints = 0;
  for (size_t i = 3; i < course.size() && course[i].bearing > 360.0 - 1e-9; ++i, ++turnPoints) {
    EXPECT_NEAR(course[i].bearing, last + 15.0, 1e-9);
    last = course[i].bearing;
  }
  EXPECT_EQ(turnPoints, 6u);  // to 440, i.e. 80 degrees
  // At the last turn point the target still lies right, within the next step.
  const double ahead = fold180(calcBearing2(course[3 + turnPoints - 1].position, to) - last);
  EXPECT_GT(ahead, 0.0);
  EXPECT_LT(ahead, 15.0);
  EXPECT_EQ(course.back().position.longitude, to.longitude);
  EXPECT_EQ(course.back().position.latitude, to.latitude);

  // A turn step of 0 takes the fallback step instead of never ending.
  const std::vector<CourseElement> unstepped = points(direct(to, 350.0, 1000.0, 0.0));
  EXPECT_EQ(unstepped.size(), course.size());
}

TEST(DirectCourse, AnAltitudeChangeOfMoreThanFiveMetresIsSpreadAlongTheTurningCourse) {
  const ChartPosition to = offset(20000, 0);
  const struct {
    double toAltitude;
    double last;
  } cases[] = {{1005.0, 1000.0}, {1006.0, 1006.0}, {700.0, 700.0}};
  for (const auto& c : cases) {
    const std::vector<CourseElement> course = points(direct(to, 0.0, c.toAltitude));
    EXPECT_DOUBLE_EQ(course.front().altitude, 1000.0) << c.toAltitude;
    EXPECT_NEAR(course.back().altitude, c.last, 1e-9) << c.toAltitude;
    const double share =
        courseLength(course) > 0 ? (courseLength(course) - courseLength(course, 5)) / courseLength(course) : 0;
    EXPECT_NEAR(course[5].altitude, 1000.0 + share * (c.last - 1000.0), 1e-6) << c.toAltitude;
  }
}

TEST(PerfectEntry, FromAfarItFirstFliesDirectToTheFixBeforeTheTarget) {
  DiagnosticsCapture diagnostics;
  const ChartPosition to = offset(0, 60.0 * units::METRES_PER_NAUTICAL_MILE);
  const std::vector<CourseElement> course = points(calcPerfectEntry(FIXTURE_ORIGIN, 1000.0, 90.0, to, 500.0, 0.0, 115.0, 3.0));
  EXPECT_EQ(diagnostics.take(), "D-> to faf\n");
  const ChartPosition fix = Vector3df642ChartPosition(to, {0.0, 0.0, -46300.0});
  size_t atFix = 0;
  for (size_t i = 1; i < course.size(); ++i) {
    if (calcDistance2(course[i].position, fix) < 1.0 && calcDistance2(course[i - 1].position, fix) < 1.0) atFix = i;
  }
  ASSERT_GT(atFix, 0u) << "the fix occurs twice in a row";
  // From the fix, heading for the target on its course: straight in, no circle.
  EXPECT_NEAR(courseLength(course, atFix), 46300.0, 50.0);
  for (const CourseElement& p : course) EXPECT_TRUE(p.isEntry);
  EXPECT_EQ(course.back().position.latitude, to.latitude);
  EXPECT_DOUBLE_EQ(course.back().bearing, 0.0);
  EXPECT_DOUBLE_EQ(course.back().altitude, 500.0);
}

TEST(PerfectEntry, ArrivesOnTheCourseByTheShortestTurnStraightTurn) {
  DiagnosticsCapture diagnostics;
  // The target 3 NM north, to be reached westbound, from an aircraft heading east.
  const ChartPosition to = offset(0, 5556);
  const std::vector<CourseElement> course =
      points(calcPerfectEntry(FIXTURE_ORIGIN, 1000.0, 90.0, to, 400.0, 270.0, 115.0, 3.0));
  EXPECT_EQ(diagnostics.take(), "");
  ASSERT_GT(course.size(), 4u);
  EXPECT_DOUBLE_EQ(course.front().altitude, 1000.0);
  EXPECT_DOUBLE_EQ(course.back().altitude, 400.0);
  EXPECT_DOUBLE_EQ(course.back().bearing, 270.0);
  for (size_t i = 1; i < course.size(); ++i) {
    EXPECT_TRUE(course[i].isEntry);
    EXPECT_LE(course[i].altitude, course[i - 1].altitude);
  }
  // The last arc ends at the target from the east (westbound), and the path is no longer than the
  // left turn, the straight and the right turn onto the course.
  const ChartPosition beforeEnd = course[course.size() - 3].position;
  EXPECT_GT(beforeEnd.longitude, to.longitude);
  EXPECT_LT(courseLength(course), 5556.0 + 2.0 * M_PI * radius);
}

TEST(Interception, EndsOnTheCourseOrItsReciprocalAtTheTarget) {
  const ChartPosition target = FIXTURE_ORIGIN;
  // From aircraft that meet the course line before the target (a join beyond it would be the
  // target itself).
  const struct {
    const char* name;
    ChartPosition from;
    double heading;
    bool inbound;
    double lastBearing;
  } cases[] = {
      {"inbound 90 from the north-east", offset(20000, 3000), 270.0, true, 270.0},
      {"inbound 90 from the south-east", offset(20000, -3000), 180.0, true, 270.0},
      {"outbound 90 from the south-west", offset(-20000, -3000), 90.0, false, 90.0},
  };
  for (const auto& c : cases) {
    const std::vector<CourseElement> course = points(calculateInterception(
        c.from, c.heading, 900.0, target, 90.0, 600.0, 3.0, 115.0, c.inbound, 30.0, 15.0, true, false));
    ASSERT_GT(course.size(), 6u) << c.name;
    EXPECT_NEAR(course.back().bearing, c.lastBearing, 1e-6) << c.name;
    EXPECT_LT(calcDistance2(course.back().position, target), 1.0) << c.name;
    EXPECT_DOUBLE_EQ(course.front().altitude, 900.0) << c.name;
    EXPECT_NEAR(course.back().altitude, 600.0, 1e-6) << c.name;
    // The last turn joins the course line through the target.
    const irr::core::vector3d<double> join =
        ChartPosition2Vector3df64(target, course[course.size() - 3].position, 0, 1e4);
    EXPECT_LT(std::fabs(join.Z), 200.0) << c.name;
  }
}

TEST(Interception, FromAfarItTurnsTowardsTheTargetAndFliesTo35NauticalMiles) {
  const ChartPosition from = offset(60.0 * units::METRES_PER_NAUTICAL_MILE, 5556.0);
  const std::vector<CourseElement> course =
      points(calculateInterception(from, 270.0, 900.0, FIXTURE_ORIGIN, 90.0, 900.0, 3.0, 115.0, true, 30.0, 15.0, true, false));
  ASSERT_GT(course.size(), 6u);
  EXPECT_TRUE(course.front().isEntry);
  bool reached = false;
  // The point 35 NM before the target is an offset in the flat frame of the target, 21 m short there.
  for (const CourseElement& p : course)
    reached = reached || std::fabs(calcDistance2(p.position, FIXTURE_ORIGIN) - 64820.0) < 50.0;
  EXPECT_TRUE(reached);
  EXPECT_LT(calcDistance2(course.back().position, FIXTURE_ORIGIN), 1.0);
  EXPECT_NEAR(course.back().bearing, 270.0, 1e-6);
}
