/*
 * Checks the guidance a procedure works out from its course and the aircraft's position: closest
 * point, aim, side to steer, altitude deviation, time left, bearing and when it is finished. The
 * guidance tests lay straight legs about the fixture's origin, hand them to a CourseProcedure and
 * call findClosest or updatePosRelated. Only then do they read the results, which belong to the
 * latest call. Courses are in metres, but guidance lengths are in nautical miles and guidance
 * altitudes in feet, so the expectations convert.
 */
#include "AllocationCounter.h"
#include "NullProcedureFactory.h"
#include "ProcedureFixture.h"
#include "courseLegs.h"
#include "units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 5 km north from the origin, at 1000 m climbing to 1200 m.
CourseList northward() { return calcLine(offset(0, 0), offset(0, 5000), 1000, 1200, false); }

// North 5 km, then east 5 km.
CourseList corner() {
  CourseList course = calcLine(offset(0, 0), offset(0, 5000), 1000, 1000, false);
  course.splice(course.end(), calcLine(offset(0, 5000), offset(5000, 5000), 1000, 1000, false));
  return course;
}

}  // namespace

TEST(ProcedureBase, TheNullProcedureHasTheDefaultsAndNoLocation) {
  NullProcedureFactory factory;
  const std::unique_ptr<IProcedure> null = factory.Create();
  EXPECT_EQ(null->getName(), "Unspecified");
  EXPECT_EQ(null->getType(), IProcedure::NULL_PROCEDURE);
  const ProcedureSettings& s = null->getSettings();
  EXPECT_EQ(s.targetTurnRate, 3.0);
  EXPECT_EQ(s.targetGroundSpeed, 115.0);
  EXPECT_EQ(s.targetAltitude, ProcedureSettings::AUTO_ALTITUDE);
  EXPECT_EQ(s.positionTolerance, 15.24);
  EXPECT_EQ(s.altitudeTolerance, 15.24);
  EXPECT_EQ(s.speedTolerance, 10.0);
  EXPECT_FALSE(s.checkAltitude || s.checkCourse || s.checkGroundSpeed);
  EXPECT_EQ(null->getLength(), -1.0);
  EXPECT_EQ(null->getETE(), -1);

  // Without a location nothing can be dragged; without a course nothing is guided.
  EXPECT_FALSE(null->isDraggable());
  null->dragTo({10, 50});
  EXPECT_EQ(null->getLocationType(), IProcedure::NO_LOCATION);
  EXPECT_EQ(null->getLocationPosition().longitude, 0.0);
  null->calculateCourseList({8, 47}, 100, 0);
  EXPECT_TRUE(null->getCourse().empty());
  null->updatePosRelated({8, 47}, 100, 100, 0);
  // Zero would be a real bearing, due north, so a negative value has to stand for no bearing.
  EXPECT_LT(null->getBearing(), 0.0);
  EXPECT_LT(null->getDesiredBearing(nullptr), 0.0);
  EXPECT_FALSE(null->shallSwitchToNextProc());
}

TEST(ProcedureBase, AFactorysGeneralValuesOutOfRangeGiveWayToTheDefaults) {
  FixtureFactory factory;
  factory.general.targetTurnRate = 0.0;  // a turn of endless radius
  factory.general.targetGroundSpeed = 140.0;
  factory.general.positionTolerance = -6.096;
  factory.general.checkCourse = true;
  const CourseProcedure procedure(northward(), &factory);
  EXPECT_EQ(procedure.getSettings().targetTurnRate, 3.0);
  EXPECT_EQ(procedure.getSettings().targetGroundSpeed, 140.0);
  EXPECT_EQ(procedure.getSettings().positionTolerance, 15.24);
  EXPECT_TRUE(procedure.getSettings().checkCourse);
}

TEST(ProcedureBase, TheClosestPointIsTheNearestOfTheNearestStretch) {
  CourseProcedure procedure(northward());
  procedure.edit().checkCourse = true;
  procedure.edit().checkAltitude = true;
  ChartPosition closest{0, 0};
  double bearing = -1, altitude = -1, gradient = -1;
  // 100 m east of the middle, at the course's altitude there.
  const double distance = procedure.findClosest(offset(100, 2500), 1100, closest, bearing, altitude, gradient, true);
  EXPECT_NEAR(distance, 100.0, 0.1);
  EXPECT_LT(calcDistance2(closest, offset(0, 2500)), 0.01);
  EXPECT_NEAR(bearing, 0.0, 0.01);
  EXPECT_NEAR(altitude, 1100.0, 0.01);
  // The gradient is rise over run, 200 m in 5000 m or 0.04, not a percentage.
  EXPECT_NEAR(gradient, 200.0 / 5000.0, 1e-6);
  EXPECT_TRUE(procedure.getCourseWarning());
  EXPECT_FALSE(procedure.getAltitudeWarning());
  // Now 10 m to the side is within the 15.24 tolerance, but 1200 m is 100 m above the course. The
  // warnings change places, so each call must clear a warning as well as raise one.
  procedure.findClosest(offset(10, 2500), 1200, closest, bearing, altitude, gradient, true);
  EXPECT_FALSE(procedure.getCourseWarning());
  EXPECT_TRUE(procedure.getAltitudeWarning());

  // Out and back along one line: both stretches lie 100 m away, the earlier one wins.
  CourseList there = calcLine(offset(-1000, 0), offset(1000, 0), 0, 0, 0, false);
  there.splice(there.end(), calcLine(offset(1000, 0), offset(-1000, 0), 0, 0, 0, false));
  CourseProcedure outAndBack(there);
  outAndBack.findClosest(offset(0, 100), 0, closest, bearing, altitude, gradient, false);
  // The way back would give 270 degrees, so an equal distance must not replace the earlier
  // stretch.
  EXPECT_NEAR(bearing, 90.0, 0.01);
}

TEST(ProcedureBase, TheAimLiesOnTheNextLegBeyondTheTurnsLeadOr500MetresBeyondTheEnd) {
  // The length is the way left to the end of the course and does not follow the aim past it: 5000
  // m in the first case, with the aim at 5500 m. In the last case the corner is 500 m ahead,
  // inside the lead, so the way cuts straight to (2500, 5000), about 2550 m, and then runs 2500 m
  // along the eastern leg.
  const struct {
    const char* name;
    CourseList course;
    ChartPosition aircraft;
    ChartPosition aim;
    double lengthMetres;
  } cases[] = {
      {"one leg: 500 m beyond its end", northward(), offset(0, 0), offset(0, 5500), 5000},
      {"the corner, far ahead", corner(), offset(0, 0), offset(0, 5000), 10000},
      // The turn onto the eastern leg needs 1331 m of lead at 115 kt and 3 degrees per second.
      {"within the lead of the corner: its next point", corner(), offset(0, 4500), offset(2500, 5000),
       std::hypot(2500, 500) + 2500},
  };
  for (const auto& c : cases) {
    CourseProcedure procedure(c.course);
    procedure.updatePosRelated(c.aircraft, 1000, 115, 0);
    const ProcedureGuidance& g = procedure.getGuidance();
    EXPECT_LT(calcDistance2(g.aimPosition, c.aim), 1.0) << c.name;
    EXPECT_NEAR(g.bearing, calcBearing2(c.aircraft, c.aim), 0.05) << c.name;
    EXPECT_NEAR(g.length * units::METRES_PER_NAUTICAL_MILE, c.lengthMetres, 10.0) << c.name;
    // Seconds are rounded to the nearest whole: 10000 m are 5.40 nautical miles, 169.03 s at 115
    // kt, so 169.
    EXPECT_EQ(g.ete, static_cast<int>(std::floor(g.length / 115.0 * 3600.0 + 0.5))) << c.name;
  }
}

TEST(ProcedureBase, SteeringErrorsTellTheSideTheDistanceAndTheAltitudeOffTheCourse) {
  // The side is seen from the aircraft's heading, not from the direction of the course: at the
  // same place east of it, the pilot steers left when flying north but right when flying south.
  const struct {
    const char* name;
    ChartPosition aircraft;
    double heading;
    bool steerRight;
  } cases[] = {
      {"east of the course heading north", offset(300, 2500), 0, false},
      {"west of the course heading north", offset(-300, 2500), 0, true},
      {"east of the course heading south", offset(300, 2500), 180, true},
  };
  for (const auto& c : cases) {
    CourseProcedure procedure(northward());
    procedure.updatePosRelated(c.aircraft, 1200, 115, c.heading);
    const ProcedureGuidance& g = procedure.getGuidance();
    EXPECT_EQ(g.steerRight, c.steerRight) << c.name;
    EXPECT_NEAR(g.crossTrackDistance * units::METRES_PER_NAUTICAL_MILE, 300.0, 0.5) << c.name;
    // The nearest point counts the altitude: it lies a few metres up the climbing course.
    EXPECT_NEAR(g.desiredAltitude * units::METRES_PER_FOOT, 1100.0, 1.0) << c.name;
    // Deviation is the aircraft's altitude minus the desired one, so it is positive above the
    // course, here about 100 m or 328 ft.
    EXPECT_NEAR((g.altitudeDeviation + g.desiredAltitude) * units::METRES_PER_FOOT, 1200.0, 1e-6) << c.name;
  }
}

TEST(ProcedureBase, TimeEnRouteNeedsMotionAndTheEndOfTheCourseFinishesTheProcedureOnce) {
  // Being near the end is not enough. At 100 kt the last 150 m take about 3 s and finish the
  // procedure; at 0.05 kt there is no time en route to judge by. Past the end the heading decides:
  // 10 degrees leads on, 180 leads back to the course.
  const struct {
    const char* name;
    ChartPosition aircraft;
    double groundSpeed;
    double heading;
    bool finished;
  } cases[] = {
      {"150 m before the end", offset(0, 4850), 100, 0, true},
      {"150 m before the end, standing", offset(0, 4850), 0.05, 0, false},
      {"300 m past the end, heading on", offset(0, 5300), 100, 10, true},
      {"300 m past the end, heading back", offset(0, 5300), 100, 180, false},
      {"half way", offset(0, 2500), 100, 0, false},
  };
  for (const auto& c : cases) {
    CourseProcedure procedure(northward());
    procedure.updatePosRelated(c.aircraft, 1000, c.groundSpeed, c.heading);
    EXPECT_EQ(procedure.getETE() == -1, c.groundSpeed < 0.1) << c.name;
    // Asking uses up the answer, so the order of these two calls matters: true is handed out once,
    // and one arrival cannot move the plan on twice.
    EXPECT_EQ(procedure.shallSwitchToNextProc(), c.finished) << c.name;
    EXPECT_FALSE(procedure.shallSwitchToNextProc()) << c.name;
  }
}

TEST(ProcedureBase, TheDesiredBearingIsMagneticWhereTheUserShowsBearingsSo) {
  const ChartPosition here = offset(0, 0);
  CourseProcedure procedure(northward());
  procedure.updatePosRelated(here, 1000, 115, 0);
  const double bearing = procedure.getBearing();
  FlightHub trueNorth(false), magnetic(true);
  for (FlightHub* hub : {&trueNorth, &magnetic}) {
    hub->flyTo(here, 1000, 115, 0);
    hub->hub->Update();
  }
  const FlightData::Derived& derived = magnetic.data()->derived();
  ASSERT_TRUE(derived.magneticVariationAvailable);
  EXPECT_GT(std::fabs(derived.magneticVariation), 1.0);
  // Due north true is just below 360 magnetic here (east variation), never a negative bearing.
  EXPECT_DOUBLE_EQ(procedure.getDesiredBearing(magnetic.data()), wrap360(bearing - derived.magneticVariation));
  // With a bearing of 0 and a variation of 3 degrees east, for example, the difference is -3,
  // which wraps to 357.
  EXPECT_GT(procedure.getDesiredBearing(magnetic.data()), 300.0);
  EXPECT_DOUBLE_EQ(procedure.getDesiredBearing(trueNorth.data()), bearing);
  EXPECT_DOUBLE_EQ(procedure.getDesiredBearing(nullptr), bearing);
}

TEST(ProcedureBase, TheWholeLengthAndTheEndsOfTheCourse) {
  const CourseProcedure procedure(corner());
  EXPECT_NEAR(procedure.calcTotalLength() * units::METRES_PER_NAUTICAL_MILE, 10000.0, 10.0);
  EXPECT_LT(calcDistance2(procedure.getStartPosition(), offset(0, 0)), 0.01);
  EXPECT_LT(calcDistance2(procedure.getFinalPosition(), offset(5000, 5000)), 0.01);
  // An empty course has no last point to read, so its length and final longitude come back as
  // zero.
  const CourseProcedure empty{CourseList()};
  EXPECT_EQ(empty.calcTotalLength(), 0.0);
  EXPECT_EQ(empty.getFinalPosition().longitude, 0.0);
}

TEST(ProcedureBase, AFramesGuidanceAllocatesNothing) {
  CourseProcedure procedure(corner());
  procedure.edit().checkCourse = procedure.edit().checkAltitude = procedure.edit().checkGroundSpeed = true;
  const long allocations = allocationsOf([&] {
    // Sixty frames, 40 m east of the first leg and on to 900 m north of the corner, so the nearest
    // stretch passes from one leg to the other while allocations are counted.
    for (int z = 0; z < 6000; z += 100) procedure.updatePosRelated(offset(40, z), 1000, 115, 0);
  });
  EXPECT_EQ(allocations, 0);
  // A positive length shows that the frames did work out guidance and the zero above is not from
  // idling.
  EXPECT_GT(procedure.getLength(), 0.0);
}
