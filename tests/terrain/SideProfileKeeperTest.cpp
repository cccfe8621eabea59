// The side view's profiles: along the plan's course with its altitudes, entries and knobs, or along
// the heading when the plan is empty or the pilot forces it; when they are asked for, and which
// two are kept.

#include "SideProfileKeeper.h"
#include "SideProfiles.h"
#include "mathUtils.h"

#include <gtest/gtest.h>


namespace {

class SideProfileKeeperTest : public ::testing::Test {
 protected:
  SideProfileKeeperTest() {
    SideProfileServices services;
    services.terrain = [this] { return &terrain; };
    services.plan = &plan;
    services.mapRange = [this] { return mapRange; };
    keeper = std::make_unique<SideProfileKeeper>(services);
  }

  StraightPlan plan;
  ProfileTerrain terrain;
  double mapRange = 0.0;
  std::unique_ptr<SideProfileKeeper> keeper;
};

TEST_F(SideProfileKeeperTest, AProfileAlongTheHeadingReachesTheMapsRange) {
  mapRange = 20000;
  PointCall* call = keeper->makeHeadingProfile({8.0, 50.0}, 90.0, mapRange);
  std::unique_ptr<PointCall> owned(call);
  ASSERT_EQ(call->count, SideProfileKeeper::SAMPLES);
  EXPECT_EQ(call->profileLength, 20000);
  EXPECT_NEAR(calcDistance2(call->positions.front(), call->positions.back()), 20000, 1);
  EXPECT_NEAR(calcBearing2(call->positions.front(), call->positions.back()), 90, 0.2);
  for (float altitude : call->routeAltitudes) EXPECT_EQ(altitude, 0.0f);
  EXPECT_TRUE(call->altitudeHandles.empty());
}

TEST_F(SideProfileKeeperTest, AProfileAlongThePlanCarriesAltitudesEntriesAndKnobs) {
  StraightProcedure first({8.0, 50.0}, {8.0, 50.1}, 300, 1300, true);
  StraightProcedure second({8.0, 50.1}, {8.0, 50.2}, 1300, 1300);
  std::unique_ptr<PointCall> call(keeper->makePlanProfile({&first, &second}));
  ASSERT_TRUE(call);
  const unsigned n = call->count;
  EXPECT_NEAR(call->profileLength, 0.2 * 111194.94, 50);
  EXPECT_NEAR(call->routeAltitudes.front(), 300, 1e-3);
  EXPECT_NEAR(call->routeAltitudes[n / 4], 800, 15);
  EXPECT_NEAR(call->routeAltitudes.back(), 1300, 1e-3);
  EXPECT_NE(call->markers.front(), 0);
  EXPECT_EQ(call->markers[n / 2 + 2], 0);
  ASSERT_EQ(call->altitudeHandles.size(), 2u);
  EXPECT_EQ(call->altitudeHandles.front().procedure, &first);
  EXPECT_NEAR(call->altitudeHandles.front().positionIndex, (n - 1) / 2.0, 1.0);
  EXPECT_EQ(call->altitudeHandles.back().positionIndex, static_cast<int>(n - 1));

  // A course of one point is no profile.
  StraightProcedure point({8.0, 50.0}, {8.0, 50.0}, 0, 0);
  EXPECT_EQ(keeper->makePlanProfile({&point}), nullptr);
  EXPECT_EQ(keeper->makePlanProfile({}), nullptr);
}

TEST_F(SideProfileKeeperTest, TheNewestProfileAndTheOneBeforeItAreKept) {
  StraightProcedure leg({8.0, 50.0}, {8.0, 50.1}, 300, 1300);
  plan.procedures = {&leg};
  keeper->Update(1000);
  ASSERT_EQ(terrain.asked.size(), 1u);
  // Nothing changed: nothing more is asked.
  keeper->Update(20000);
  EXPECT_EQ(terrain.asked.size(), 1u);
  PointCall* first = terrain.serve(100, 1);
  EXPECT_EQ(keeper->getLastPointCall(), first);
  EXPECT_EQ(keeper->getPointCallBeforeLast(), nullptr);

  // A changed altitude asks again; the newest becomes the one before it.
  leg.setLocationAltitude(2000);
  keeper->Update(21000);
  ASSERT_EQ(terrain.asked.size(), 1u);
  PointCall* second = terrain.serve(100, 1);
  EXPECT_EQ(keeper->getLastPointCall(), second);
  EXPECT_EQ(keeper->getPointCallBeforeLast(), first);
  EXPECT_EQ(keeper->getGeneration(), 2u);

  keeper->calculateCourseList();
  EXPECT_EQ(plan.rebuilt, 1);
}

TEST_F(SideProfileKeeperTest, ForcedVerticalSituationWaitsForAPosition) {
  // Without a sensor hub there is no position: nothing is asked.
  keeper->Update(1000);
  EXPECT_TRUE(terrain.requests == 0);

  StraightProcedure leg({8.0, 50.0}, {8.0, 50.1}, 300, 1300);
  plan.procedures = {&leg};
  keeper->Update(2000);
  ASSERT_EQ(terrain.requests, 1);
  EXPECT_NE(terrain.asked.back()->routeAltitudes.back(), 0.0f);
  // Forced vertical situation without a position asks nothing until the position is there.
  keeper->setForceNoFPLPC(true);
  EXPECT_TRUE(keeper->getForceNoFPLPC());
  keeper->Update(3000);
  EXPECT_EQ(terrain.requests, 1);
  keeper->setForceNoFPLPC(false);
  keeper->Update(4000);
  EXPECT_EQ(terrain.requests, 2);
}

}  // namespace
