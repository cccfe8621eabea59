/*
 * Checks how course lists are built and reshaped: straight legs along a great circle, turns
 * sampled on a circle, and then the spreading of altitude, cleansing, reversal and subdivision of
 * finished lists. Many expected values are worked out in the tests by trigonometry, so a change in
 * sampling or in an angle convention shows up as a wrong number and not only as a wrong size.
 * Bearings are degrees clockwise from north, and positions give longitude before latitude.
 */
#include "courseLegs.h"
#include "mathUtils.h"
#include "units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace {

std::vector<CourseElement> legPoints(const CourseList& list) { return {list.begin(), list.end()}; }

// The flat-frame vector of the position around the origin, x east and z north.
irr::core::vector3d<double> flatLegPoint(const ChartPosition& origin, const ChartPosition& p) {
  return ChartPosition2Vector3df64(origin, p, 0.0, DEFAULT_FRAME_HALF_SIZE);
}

// The default bearing of 90 fits points of rising longitude on the equator, so a list made with
// plain calls agrees with its own bearings.
CourseElement at(double longitude, double latitude, double bearing = 90.0, double altitude = 0.0) {
  return {{longitude, latitude}, altitude, bearing, false};
}

}  // namespace

// A leg starts as two points and a pass halves its stretches, so n passes give 2^n + 1 points. The
// count is one less than the passes: count 0 makes one pass and 3 points, count 2 makes three
// passes and 9 points.
TEST(CourseLegs, LegsHaveTwoToThePassesPlusOnePoints) {
  const struct {
    const char* name;
    ChartPosition to;
    int count;  // -1000: chosen from the distance
    size_t points;
  } cases[] = {
      {"one degree of arc, automatic", {0.0, 1.0}, -1000, 9},
      {"a tenth of a degree, automatic", {0.0, 0.1}, -1000, 3},
      {"ten degrees, automatic", {0.0, 10.0}, -1000, 65},
      {"the same position, automatic", {0.0, 0.0}, -1000, 3},
      {"count 0", {0.0, 1.0}, 0, 3},
      {"count -5 acts as 0", {0.0, 1.0}, -5, 3},
      {"count 2", {0.0, 1.0}, 2, 9},
      {"a count beyond the bound stops at it", {0.0, 1.0}, 100, (1u << MOST_SUBDIVISION_PASSES) + 1},
  };
  for (const auto& c : cases) {
    // The overload without a count picks the passes from the length of the leg. The marker must
    // differ from the real counts in the table, and -5 is one of them.
    const CourseList leg =
        c.count == -1000 ? calcLine({0, 0}, c.to, 100, 300, true) : calcLine({0, 0}, c.to, 100, 300, c.count, true);
    ASSERT_EQ(leg.size(), c.points) << c.name;
    EXPECT_EQ(leg.front().altitude, 100) << c.name;
    EXPECT_EQ(leg.back().altitude, 300) << c.name;
    for (const CourseElement& p : leg) EXPECT_TRUE(p.isEntry) << c.name;
  }
}

TEST(CourseLegs, APointsMiddleLiesOnTheGreatCircleWithItsCourseTowardsTheEnd) {
  // Along a parallel the great circle bends towards the pole.
  const ChartPosition from{0.0, 60.0}, to{2.0, 60.0};
  const std::vector<CourseElement> leg = legPoints(calcLine(from, to, 0, 800, false));
  // The leg is about 2 * cos(60) = 1 degree of arc, which gives three passes and 9 points, so
  // index 4 is the middle.
  ASSERT_EQ(leg.size(), 9u);
  const CourseElement& middle = leg[4];
  EXPECT_NEAR(middle.position.longitude, 1.0, 1e-9);
  // The vertex of that great circle: tan(latitude) = tan(60) / cos(1).
  EXPECT_NEAR(middle.position.latitude,
              std::atan(std::tan(60.0 / DEGREES_PER_RADIAN) / std::cos(1.0 / DEGREES_PER_RADIAN)) * DEGREES_PER_RADIAN,
              1e-9);
  // The expected latitude is about 60.0038; this bound tells it from a point that merely follows
  // the parallel.
  EXPECT_GT(middle.position.latitude, 60.003);
  EXPECT_NEAR(calcDistance2(from, middle.position), calcDistance2(middle.position, to), 1e-6);
  EXPECT_DOUBLE_EQ(middle.altitude, 400);
  EXPECT_NEAR(middle.bearing, calcBearing2(middle.position, to), 1e-6);
  EXPECT_NEAR(leg.front().bearing, calcBearing2(from, to), 1e-9);
  // The last point has no way ahead, so it carries the course of arrival: the bearing back to the
  // start, turned round. This leg leaves at about 89.1 degrees and arrives at about 90.9.
  EXPECT_NEAR(leg.back().bearing, wrap360(calcBearing2(to, from) + 180.0), 1e-9);
  EXPECT_LT(leg.front().bearing, 90.0);
  EXPECT_GT(leg.back().bearing, 90.0);
}

TEST(CourseLegs, ALegByBearingEndsAtItsDistance) {
  const ChartPosition from{8.5, 47.4};
  const CourseList leg = calcLine(from, 135.0, 3.0, 0, 0, false);
  EXPECT_NEAR(calcDistance2(from, leg.back().position), 3.0 * units::METRES_PER_NAUTICAL_MILE, 5.0);
  EXPECT_NEAR(calcBearing2(from, leg.back().position), 135.0, 0.1);
  // 3 NM are 0.05 degrees of arc: count 0.
  EXPECT_EQ(leg.size(), 3u);
  EXPECT_EQ(calcLine(from, 135.0, 3.0, 0, 0, 1, false).size(), 5u);
}

// Near a reversal the last argument overrides the shorter way: with it set, 0 to 179.5 goes left
// through 180.5 degrees, although the right turn is one degree shorter. Without it, an exact 180
// goes right.
TEST(CourseLegs, TurnsTakeTheShorterWayAndAChosenSideOnAReversal) {
  const struct {
    const char* name;
    double start, end;
    bool leftOnReversal;
    bool right;
    double turn;
  } cases[] = {
      {"350 to 10 through north", 350, 10, false, true, 20},
      {"10 to 350 through north", 10, 350, false, false, 20},
      {"0 to 180 left on reversal", 0, 180, true, false, 180},
      {"0 to 180 right", 0, 180, false, true, 180},
      {"0 to 179.5 left on reversal", 0, 179.5, true, false, 180.5},
      {"0 to 179.5 right", 0, 179.5, false, true, 179.5},
      {"headings beyond a turn are wrapped", -270, 450, false, false, 0},
  };
  const ChartPosition start{8.5, 47.4};
  for (const auto& c : cases) {
    const std::vector<CourseElement> turn =
        legPoints(calcTurn(start, c.start, c.end, 3.0, 120.0, 500.0f, 600.0f, false, 5.0, c.leftOnReversal));
    // Steps are rounded up and the start point is added: 20 degrees give 4 + 1 = 5 points, 180.5
    // degrees give 37 + 1 = 38. Without a turn the course still has two points.
    const size_t expected = c.turn > 0 ? static_cast<size_t>(std::ceil(c.turn / 5.0)) + 1 : 2;
    ASSERT_EQ(turn.size(), expected) << c.name;
    EXPECT_DOUBLE_EQ(turn.back().bearing, wrap360(c.end)) << c.name;
    EXPECT_DOUBLE_EQ(turn.back().altitude, 600.0) << c.name;
    if (c.turn == 0) continue;
    // The second point lies on the side of the start heading the turn goes to.
    const irr::core::vector3d<double> second = flatLegPoint(start, turn[1].position);
    // Projects the point on the unit vector to the right of the start heading, (cos h, -sin h)
    // with x east and z north. At heading 0 that is due east, so a right turn gives a positive
    // value.
    const double side =
        second.X * std::cos(c.start / DEGREES_PER_RADIAN) - second.Z * std::sin(c.start / DEGREES_PER_RADIAN);
    EXPECT_EQ(side > 0, c.right) << c.name;
    EXPECT_DOUBLE_EQ(turn[1].bearing, wrap360(c.start + (c.right ? 5.0 : -5.0))) << c.name;
  }
}

TEST(CourseLegs, ATurnIsSampledAtItsStepOnItsRadius) {
  const ChartPosition start{8.5, 47.4};
  // 90 degrees in steps of 5: 19 points, the altitude spread over the steps.
  const std::vector<CourseElement> quarter = legPoints(calcTurn(start, 0, 90, 3.0, 120.0, 0.0f, 180.0f, true, 5.0, false));
  ASSERT_EQ(quarter.size(), 19u);
  EXPECT_DOUBLE_EQ(quarter[9].altitude, 90.0);
  // Radius is speed over angular rate in radians: about 61.7 m/s over 0.0524 rad/s makes some 1179
  // m. A right quarter turn from north has its centre due east of the start, so it ends one radius
  // east and one radius north.
  const double radius = 120.0 * units::METRES_PER_SECOND_PER_KNOT / (3.0 / DEGREES_PER_RADIAN);
  const irr::core::vector3d<double> end = flatLegPoint(start, quarter.back().position);
  EXPECT_NEAR(end.X, radius, 0.5);
  EXPECT_NEAR(end.Z, radius, 0.5);

  const struct {
    const char* name;
    double turnRate, groundSpeed;
  } slow[] = {{"0.5 degrees per second turns at one", 0.5, 120.0},
              {"a negative ground speed counts by its size", 1.0, -120.0}};
  for (const auto& c : slow) {
    const CourseList half = calcTurn(start, 0, 180, c.turnRate, c.groundSpeed, 0.0f, 0.0f, false, 15.0, false);
    // A half turn to the right from north ends one diameter due east, about 7074 m at 1 degree per
    // second. A rate of 0.5 taken literally would double that.
    const double diameter = 2.0 * 120.0 * units::METRES_PER_SECOND_PER_KNOT / (1.0 / DEGREES_PER_RADIAN);
    EXPECT_NEAR(flatLegPoint(start, half.back().position).X, diameter, 2.0) << c.name;
  }
}

// A step of 0 would never reach the end of the turn: such a step is the fallback step.
TEST(CourseLegs, ATurnWithoutAStepHasBoundedPoints) {
  const double steps[] = {0.0, -0.0, std::nan(""), 1e-300};
  for (const double step : steps) {
    const CourseList turn = calcTurn({8.5, 47.4}, 0, 90, 3.0, 120.0, 0.0f, 0.0f, false, step, false);
    // The loop ties the size of the turn to usableTurnStep, and the checks after it pin the values
    // of that function.
    const double used = usableTurnStep(step);
    EXPECT_EQ(turn.size(), static_cast<size_t>(std::ceil(90.0 / used)) + 1) << step;
    EXPECT_DOUBLE_EQ(turn.back().bearing, 90.0) << step;
  }
  EXPECT_EQ(usableTurnStep(0.0), FALLBACK_TURN_STEP);
  EXPECT_EQ(usableTurnStep(1e-300), FINEST_TURN_STEP);
  EXPECT_EQ(usableTurnStep(-5.0), 5.0);
}

TEST(CourseLegs, AnAltitudeChangeIsSpreadByDistanceAboveItsThreshold) {
  const CourseList leg = calcLine({8.0, 47.0}, {8.0, 47.1}, 1000, 1000, 1, false);
  const struct {
    double change;
    double middle, last;
  } cases[] = {{4.0, 1000, 1000}, {-5.0, 1000, 1000}, {6.0, 1003, 1006}, {-6.0, 997, 994}};
  // A change equal to the threshold still leaves the course alone: -5 does nothing, while 6 adds 3
  // at the middle of the 5 points and 6 at the end.
  for (const auto& c : cases) {
    CourseList changed = leg;
    applyAltitudeChange(changed, c.change, 5.0);
    const std::vector<CourseElement> p = legPoints(changed);
    EXPECT_DOUBLE_EQ(p.front().altitude, 1000) << c.change;
    EXPECT_NEAR(p[2].altitude, c.middle, 1e-6) << c.change;
    EXPECT_NEAR(p.back().altitude, c.last, 1e-9) << c.change;
  }
  CourseList point{at(8, 47, 0, 10), at(8, 47, 0, 10)};
  applyAltitudeChange(point, 100, 5);
  EXPECT_EQ(point.back().altitude, 10);  // no length to spread over
}

// The lists run east with bearing 90, so a pair that steps west is off by 180 degrees and both its
// points go. In the third list 0.04 and 0.03 go first; that puts 0.02 next to 0.01, again a step
// west, so these go too and 0.06 and 0.07 remain.
TEST(CourseLegs, CleansingRemovesKinkedPairsAndLooksBackOnePoint) {
  const struct {
    const char* name;
    CourseList list;
    std::vector<double> longitudes;  // of what remains
  } cases[] = {
      {"a straight course stays", {at(0.00, 0), at(0.01, 0), at(0.02, 0), at(0.03, 0)}, {0.00, 0.01, 0.02, 0.03}},
      {"only the doubled-back pair goes",
       {at(0.00, 0), at(0.02, 0), at(0.01, 0), at(0.03, 0), at(0.04, 0)},
       {0.00, 0.03, 0.04}},
      {"the point before is checked against the one after",
       {at(0.02, 0), at(0.04, 0), at(0.03, 0), at(0.01, 0), at(0.06, 0), at(0.07, 0)},
       {0.06, 0.07}},
      {"a kink at the start restarts at the front", {at(0.01, 0), at(0.00, 0), at(0.02, 0), at(0.03, 0)}, {0.02, 0.03}},
      {"a bearing off the way counts", {at(0.00, 0), at(0.01, 0, 180), at(0.02, 0)}, {0.02}},
  };
  for (const auto& c : cases) {
    CourseList list = c.list;
    courseListCleansing(list, 22.5);
    std::vector<double> left;
    // Rounding to hundredths lets the remaining longitudes be compared exactly with the literals.
    for (const CourseElement& p : list) left.push_back(std::round(p.position.longitude * 100) / 100);
    EXPECT_EQ(left, c.longitudes) << c.name;
  }
}

// Order and bearings are both turned: 90 becomes 270, and 359 becomes 179 because 539 is wrapped.
// Altitude and entry flag stay with their point.
TEST(CourseLegs, AReversedCourseIsFlownTheOtherWay) {
  CourseList course{at(0, 0, 90, 100), at(0.01, 0, 90, 200), at(0.02, 0, 359, 300)};
  course.back().isEntry = true;
  const std::vector<CourseElement> reversed = legPoints(reverseCourseList(course));
  ASSERT_EQ(reversed.size(), 3u);
  EXPECT_EQ(reversed[0].position.longitude, 0.02);
  EXPECT_DOUBLE_EQ(reversed[0].bearing, 179);
  EXPECT_TRUE(reversed[0].isEntry);
  EXPECT_EQ(reversed[0].altitude, 300);
  EXPECT_DOUBLE_EQ(reversed[1].bearing, 270);
  EXPECT_DOUBLE_EQ(reversed[2].bearing, 270);
  EXPECT_FALSE(reversed[2].isEntry);
}

TEST(CourseLegs, TheMetricWeighsTheTurnOntoTheWay) {
  const ChartPosition from{8.0, 47.0}, to{8.0, 47.1};  // due north
  const double d = calcDistance2(from, to);
  // The metric takes no turn rate; the figures fit 3 degrees per second and a speed in metres per
  // second. Turning 90 degrees then takes 30 s, or 1800 m at 60 m/s, which a weight of 2 makes
  // 3600 m.
  const double radius = 60.0 / (3.0 / DEGREES_PER_RADIAN);
  EXPECT_NEAR(calcDistanceMetric(from, to, 0.0, 60.0, 1.0), d, 1e-3);
  EXPECT_NEAR(calcDistanceMetric(from, to, 360.0, 60.0, 1.0), d, 1e-3);
  EXPECT_NEAR(calcDistanceMetric(from, to, 90.0, 60.0, 2.0), d + 2.0 * radius * M_PI / 2.0, 1e-3);
  EXPECT_NEAR(calcDistanceMetric(from, to, -90.0, 60.0, 1.0), d + radius * M_PI / 2.0, 1e-3);
  EXPECT_NEAR(calcDistanceMetric(from, to, 180.0, 60.0, 1.0), d + radius * M_PI, 1e-3);
}

// Here the argument is the number of passes itself: 3 gives 9 points, where calcLine needs a count
// of 2. An empty list has no stretch to divide and stays empty.
TEST(CourseLegs, SubdivisionMakesAtLeastOnePass) {
  const CourseList two{at(0, 0), at(0.02, 0)};
  EXPECT_EQ(subdivideCourseList(two, 0).size(), 3u);
  EXPECT_EQ(subdivideCourseList(two, 3).size(), 9u);
  EXPECT_TRUE(subdivideCourseList({}, 3).empty());
}
