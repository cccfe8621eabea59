#include "DiagnosticsCapture.h"
#include "DirectCourseFigures.h"
#include "DirectProcedure.h"
#include "ProcedureFixture.h"
#include "navdb/ChartHome.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DirectProcedureTest : public ::testing::Test {
 protected:
  DirectProcedureTest() {
    home.installDataSet("set", "V",
                        {SamplePointElement(IChartElement::VOR, "KLO", {offset(20000, 20000)}),
                         SamplePointElement(IChartElement::AIRPORT, "LSZH", {offset(-20000, 5000)})});
    chart = home.open();
  }

  ChartHome home;
  std::unique_ptr<ExtendedChart> chart;
};

}  // namespace

TEST_F(DirectProcedureTest, ItsNameFollowsTheTarget) {
  DirectProcedure toPlace(offset(1000, 1000), nullptr);
  EXPECT_EQ(toPlace.getName(), "Direct: User Position");
  EXPECT_EQ(toPlace.getLocationType(), IProcedure::FREE_LOCATION);
  EXPECT_EQ(toPlace.getType(), IProcedure::DIRECT);
  EXPECT_TRUE(toPlace.isLocationAltitudeMutable());

  toPlace.dragTo(chart.get(), 1);
  EXPECT_EQ(toPlace.getName(), "Direct: LSZH");
  EXPECT_EQ(toPlace.getLocationType(), IProcedure::CHART_ELEMENT_LOCATION);
  EXPECT_LT(calcDistance2(toPlace.getLocationPosition(), offset(-20000, 5000)), 0.01);
  toPlace.dragTo(chart.get(), 7);  // no such element: nothing changes
  EXPECT_EQ(toPlace.getLocationChartIndex(), 1);
  toPlace.dragTo(offset(5, 5));
  EXPECT_EQ(toPlace.getName(), "Direct: User Position");
  EXPECT_EQ(toPlace.getLocationType(), IProcedure::FREE_LOCATION);
}

// The element constructor would fly to 0 N 0 E with an empty name for an index the chart does not
// know: such a direct-to is refused and said in the log.
TEST_F(DirectProcedureTest, AnUnknownElementIsRefused) {
  DiagnosticsCapture diagnostics;
  EXPECT_EQ(DirectProcedure::toElement(chart.get(), 99, nullptr), nullptr);
  EXPECT_EQ(DirectProcedure::toElement(nullptr, 0, nullptr), nullptr);
  EXPECT_NE(diagnostics.take().find("Direct-to refused: the chart data hold no element 99"), std::string::npos);
  const std::unique_ptr<DirectProcedure> known = DirectProcedure::toElement(chart.get(), 0, nullptr);
  ASSERT_TRUE(known);
  EXPECT_EQ(known->getName(), "Direct: KLO");
  EXPECT_EQ(known->getLocationChartIndex(), 0);
}

TEST_F(DirectProcedureTest, TheCourseDescendsOrClimbsToTheTargetAltitudeOrStaysLevel) {
  const struct {
    const char* name;
    double target;
    double last;
  } cases[] = {{"no target altitude", ProcedureSettings::AUTO_ALTITUDE, 900.0}, {"300 m above", 1200.0, 1200.0}};
  for (const auto& c : cases) {
    FixtureFactory factory;
    factory.general.targetAltitude = c.target;
    const std::unique_ptr<DirectProcedure> direct = DirectProcedure::toElement(chart.get(), 0, &factory);
    direct->calculateCourseList(offset(0, 0), 900.0, 270.0);
    const std::vector<CourseElement> course(direct->getCourse().begin(), direct->getCourse().end());
    ASSERT_GT(course.size(), 5u) << c.name;
    EXPECT_EQ(course.front().altitude, 900.0) << c.name;
    EXPECT_NEAR(course.back().altitude, c.last, 1e-9) << c.name;
    for (size_t i = 1; i < course.size(); ++i) {
      EXPECT_GE(course[i].altitude, course[i - 1].altitude) << c.name;
      EXPECT_FALSE(course[i].isEntry) << c.name;
    }
    EXPECT_LT(calcDistance2(course.back().position, offset(20000, 20000)), 0.01) << c.name;
  }
}

// The aircraft standing at the start of the recorded turn near San Francisco (heading 279.6, 76 kt
// over the ground), a direct-to planned at 120 kt and 2.5 degrees a second: Oakland lies at 48
// degrees, 9.5 NM, behind the right wing (a right turn of 127 degrees), San Carlos at 137 degrees
// (a left turn of 143). The course, the desired bearing, the way left and the time en route are
// those worked out on their own; the bearing turns the pilot into the course's turn, never away
// from the target by more than the turn itself.
TEST(DirectProcedureGuidance, AStandingStartTurnsTowardsTheTargetAsTheFiguresSay) {
  const ChartPosition aircraft{-122.37036635844922, 37.615557861252526};
  const double heading = 279.5706, altitude = 929.19, groundSpeed = 75.98;
  const struct {
    const char* name;
    ChartPosition target;
    bool right;
  } cases[] = {{"KOAK", {-122.221184, 37.720085}, true}, {"KSQL", {-122.249444, 37.511944}, false}};
  for (const auto& c : cases) {
    const DirectCourseFigures expected = directCourseFigures(aircraft, heading, c.target, 2.5, 120, groundSpeed);
    EXPECT_EQ(expected.rightTurn, c.right) << c.name;
    FixtureFactory factory;
    factory.general.targetTurnRate = 2.5;
    factory.general.targetGroundSpeed = 120;
    DirectProcedure direct(c.target, &factory);
    direct.calculateCourseList(aircraft, altitude, heading);
    direct.updatePosRelated(aircraft, altitude, groundSpeed, heading);
    const ProcedureGuidance& g = direct.getGuidance();
    EXPECT_NEAR(g.bearing, expected.desiredBearing, 0.2) << c.name;
    EXPECT_NEAR(g.length, expected.remainingNauticalMiles, 0.02) << c.name;
    EXPECT_NEAR(g.ete, expected.eteSeconds, 2) << c.name;
    // The turn: its points at the radius from its centre, turning the figures' way.
    const std::vector<CourseElement> course(direct.getCourse().begin(), direct.getCourse().end());
    ASSERT_GT(course.size(), 10u) << c.name;
    double turned = 0;
    for (const CourseElement& point : course) {
      const double change = fold180(point.bearing - heading);
      if (std::fabs(change) > std::fabs(turned) && std::fabs(change) <= expected.turnDegrees + 0.5) turned = change;
    }
    EXPECT_NEAR(turned, c.right ? expected.turnDegrees : -expected.turnDegrees, 0.5) << c.name;
    // Steered into the turn: between the heading and the target's bearing, on the turn's side.
    const double target = calcBearing2(aircraft, c.target);
    const double into = fold180(g.bearing - heading) * (c.right ? 1 : -1);
    EXPECT_GT(into, 0) << c.name;
    EXPECT_LT(into, std::fabs(fold180(target - heading))) << c.name;
  }
}
