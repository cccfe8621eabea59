/*
 * Checks the steering values and terrain elevation that the guidance hands out. The fixture wires
 * a flight plan and a replaceable terrain pointer into one guidance object. A test adds a straight
 * course to the plan, feeds it an aircraft position through updatePosRelated and then reads the
 * result from the guidance. That order matters, because a course without a position update yields
 * no steering.
 */
#include "AutopilotGuidance.h"
#include "FlightPlan.h"
#include "ITerrainManager.h"
#include "ProcedureFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

class TerrainBelow : public ITerrainManager {
 public:
  void Update() override {}
  void setPauseThreadRequest(bool) override {}
  void pauseThread(bool) override {}
  void dirtyCheck(bool) override {}
  void OnMustFreeMemory() override {}
  // Infinity stands for not determined and becomes 0 only when the caller asks for that. With the
  // flag set, undetermined terrain and sea level would both read 0, and the terrain test needs
  // them told apart.
  float getCurrentElevation(bool undeterminedAsZero) override {
    return std::isinf(elevation) && undeterminedAsZero ? 0.0f : elevation;
  }
  void requestTerrainImage(IPanel*, const ChartPosition&, const ChartPosition&, irr::video::IImage*) override {}
  void deleteTerrainImageRequestsFromCaller(IPanel*) override {}
  void requestHeightPoints(PointCall*) override {}

  // As the terrain manager has it before it determined the elevation.
  float elevation = std::numeric_limits<float>::infinity();
};

// A flight plan of one straight course at 1000 m, flown at 90 kt.
class AutopilotGuidanceTest : public ::testing::Test {
 protected:
  // The lambda reads the terrain member at the time of the call, so a test can set the pointer
  // after the guidance was built.
  AutopilotGuidanceTest() : plan(FlightPlanServices{}), guidance(plan, nullptr, [this] { return terrain; }) {}

  CourseProcedure* fly(const ChartPosition& from, const ChartPosition& to, double course) {
    auto procedure =
        std::make_unique<CourseProcedure>(CourseList{{from, 1000.0, course, false}, {to, 1000.0, course, false}});
    procedure->edit().targetGroundSpeed = 90.0;
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. The plan owns
    // the procedure from then on, so the pointer must not be used after deleteAllProcedures.
    CourseProcedure* flown = procedure.get();
    plan.addProcedure(std::move(procedure));
    return flown;
  }

  // Declared before the guidance, whose constructor is given the plan; members are built in this
  // order.
  FlightPlan plan;
  ITerrainManager* terrain = nullptr;
  AutopilotGuidance guidance;
};

}  // namespace

TEST_F(AutopilotGuidanceTest, NothingSteersWithoutAProcedureThatWasUpdated) {
  SteeringState steering;
  EXPECT_FALSE(guidance.getSteering(steering));
  EXPECT_EQ(guidance.getTargetName(), "---");

  CourseProcedure* procedure = fly(offset(0, 0), offset(20000, 0), 90.0);
  EXPECT_EQ(guidance.getTargetName(), "USER-WPT");
  EXPECT_FALSE(guidance.getSteering(steering)) << "before the first position update";

  procedure->updatePosRelated(offset(5000, 926), 1100.0, 90.0, 90.0);
  EXPECT_TRUE(guidance.getSteering(steering));
  // The procedure stays in the plan here; only its guidance is withdrawn.
  procedure->clearGuidance();
  EXPECT_FALSE(guidance.getSteering(steering)) << "in a frame without a position";
}

// Half a nautical mile off a course flown east and one flown west, 100 m above it.
TEST_F(AutopilotGuidanceTest, SteersByTheCurrentProcedure) {
  // The aircraft is 926 m, or 0.5 NM, north of the line in both cases. Flying east the course lies
  // to the right, so the steering point bears between 90 and 180; flying west it lies to the left,
  // between 180 and 270.
  const struct {
    ChartPosition from, to, aircraft;
    double course;
    bool steerRight;
    double bearingLow, bearingHigh;
  } cases[] = {
      {offset(0, 0), offset(20000, 0), offset(5000, 926), 90.0, true, 90.0, 180.0},
      {offset(20000, 0), offset(0, 0), offset(15000, 926), 270.0, false, 180.0, 270.0},
  };
  for (const auto& c : cases) {
    plan.deleteAllProcedures();
    fly(c.from, c.to, c.course)->updatePosRelated(c.aircraft, 1100.0, 90.0, c.course);
    SteeringState steering;
    ASSERT_TRUE(guidance.getSteering(steering)) << c.course;
    EXPECT_NEAR(steering.crossTrackNM, 0.5, 0.01) << c.course;
    EXPECT_EQ(steering.steerRight, c.steerRight) << c.course;
    EXPECT_NEAR(steering.routeCourse, c.course, 0.5) << c.course;
    EXPECT_DOUBLE_EQ(steering.legCourse, c.course);
    EXPECT_GT(steering.bearingToSteeringPoint, c.bearingLow) << c.course;
    EXPECT_LT(steering.bearingToSteeringPoint, c.bearingHigh) << c.course;
    // The steering point lies on the course, ahead of the aircraft.
    EXPECT_NEAR(steering.steeringPoint.latitude, FIXTURE_ORIGIN.latitude, 1e-6) << c.course;
    EXPECT_LT(calcDistance2(steering.steeringPoint, c.to), calcDistance2(c.aircraft, c.to)) << c.course;
    EXPECT_NEAR(steering.steeringAltitudeFt, 1000.0 / 0.3048, 0.1) << c.course;
    // Positive means above the course: 1100 m less 1000 m is 100 m, about 328 ft.
    EXPECT_NEAR(steering.verticalDeviationFt, 100.0 / 0.3048, 0.1) << c.course;
    EXPECT_DOUBLE_EQ(steering.targetGroundSpeedKnots, 90.0);
  }
}

TEST_F(AutopilotGuidanceTest, TheTerrainIsKnownOnceTheTerrainManagerDeterminedIt) {
  double metres = -1;
  EXPECT_FALSE(guidance.getTerrainElevation(metres)) << "no chart open";

  TerrainBelow below;
  terrain = &below;
  EXPECT_FALSE(guidance.getTerrainElevation(metres)) << "not determined yet";

  below.elevation = 312.5f;
  ASSERT_TRUE(guidance.getTerrainElevation(metres));
  EXPECT_DOUBLE_EQ(metres, 312.5);
  below.elevation = 0.0f;
  ASSERT_TRUE(guidance.getTerrainElevation(metres)) << "sea level is known terrain";
  EXPECT_DOUBLE_EQ(metres, 0.0);
}
