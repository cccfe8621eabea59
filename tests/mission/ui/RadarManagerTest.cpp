#include "Aircraft.h"
#include "IAircraftSource.h"
#include "RadarManager.h"
#include "support/ThreadStates.h"

#include <IMesh.h>
#include <IMeshBuffer.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace irr;

namespace {

class RadarTestAircraft : public IAircraftSource {
 public:
  Aircraft* getCurrentAircraft() override { return current ? &profile : nullptr; }
  bool getCurrentIdentity(uint32_t&, std::string&) override { return false; }
  Aircraft profile;
  bool current = true;
};

// A manager over a record and a profile the test sets, with its worker's thread id.
class RadarManagerFixture : public ::testing::Test {
 protected:
  RadarManagerFixture() {
    RadarManagerServices services;
    services.radarRecord = [this]() -> const RadarData* { return &record; };
    services.aircraft = &aircraft;
    services.meshExchanged = [this] { ++exchanges; };
    const std::set<pid_t> before = threadstates::threadIds();
    manager = std::make_unique<RadarManager>(services);
    worker = threadstates::startedSince(before);
  }

  // One main-thread step after the worker has built what the step before handed it.
  void stepAfterWorker() {
    manager->update();
    ASSERT_TRUE(threadstates::waitUntilAsleep(worker));
    manager->update();
  }

  void fill(uint32_t timeStamp, size_t obstacles) {
    record.timeStamp = timeStamp;
    record.radars.assign(1, {{0, 0, 0, 1}, {0, 0, 0}, {}});
    record.radars[0].obstacles.assign(obstacles, {{0, 0, 50}, {1, 1, 1}, 0, 0});
  }

  RadarData record;
  RadarTestAircraft aircraft;
  int exchanges = 0;
  std::unique_ptr<RadarManager> manager;
  pid_t worker = 0;
};

TEST_F(RadarManagerFixture, BuildsEachNewRecordOnceAndHandsOverTheNewestMesh) {
  aircraft.current = false;
  stepAfterWorker();
  // Time stamp 0: never filled, never copied.
  EXPECT_EQ(nullptr, manager->getMesh());
  EXPECT_EQ(0, exchanges);

  fill(10, 2);
  stepAfterWorker();
  ASSERT_NE(nullptr, manager->getMesh());
  EXPECT_EQ(8u, manager->getMesh()->getMeshBuffer(0)->getVertexCount());
  EXPECT_EQ(1, exchanges);

  // The same time stamp again: nothing is built.
  record.radars.clear();
  stepAfterWorker();
  EXPECT_EQ(1, exchanges);
  EXPECT_EQ(8u, manager->getMesh()->getMeshBuffer(0)->getVertexCount());

  // A record without radars still replaces the mesh, with an empty one.
  record.timeStamp = 11;
  stepAfterWorker();
  EXPECT_EQ(2, exchanges);
  EXPECT_EQ(0u, manager->getMesh()->getMeshBuffer(0)->getVertexCount());
}

TEST_F(RadarManagerFixture, TwoMeshesFinishedBetweenStepsLeaveOnlyTheNewest) {
  aircraft.current = false;
  fill(1, 1);
  stepAfterWorker();
  scene::IMesh* first = manager->getMesh();
  ASSERT_NE(nullptr, first);
  fill(2, 2);
  manager->update();
  ASSERT_TRUE(threadstates::waitUntilAsleep(worker));
  fill(3, 3);
  stepAfterWorker();
  EXPECT_EQ(3, exchanges);
  ASSERT_NE(nullptr, manager->getMesh());
  EXPECT_EQ(12u, manager->getMesh()->getMeshBuffer(0)->getVertexCount());
}

TEST_F(RadarManagerFixture, LandingSiteFollowsTheProfileDimensionsOnlyWhenTheyChange) {
  scene::IMesh* landing = manager->getHeliLandingMesh();
  ASSERT_NE(nullptr, landing);
  ASSERT_EQ(3u, landing->getMeshBufferCount());
  aircraft.profile.rotorDiameter = 10;
  aircraft.profile.landingPadDiameter = 20;
  manager->update();
  EXPECT_NEAR(5.25f, landing->getMeshBuffer(0)->getBoundingBox().MaxEdge.X, 0.01f);
  EXPECT_NEAR(10.0f, landing->getMeshBuffer(2)->getBoundingBox().MaxEdge.X, 0.01f);
  const u32 built = landing->getMeshBuffer(0)->getChangedID_Vertex();

  aircraft.profile.name = "Other";
  manager->update();
  EXPECT_EQ(built, landing->getMeshBuffer(0)->getChangedID_Vertex());

  aircraft.profile.rotorDiameter = 12;
  manager->update();
  EXPECT_NEAR(6.25f, landing->getMeshBuffer(0)->getBoundingBox().MaxEdge.X, 0.01f);
}

TEST_F(RadarManagerFixture, ObstaclesAreColouredForTheRotorAndPadOfTheProfile) {
  // Rotor 10 m, pad 20 m; an obstacle above the aircraft 7.6 m away: past half of the way from
  // red to green.
  aircraft.profile.rotorDiameter = 10;
  aircraft.profile.landingPadDiameter = 20;
  manager->update();
  fill(5, 1);
  record.radars[0].obstacles[0] = {{0, -40, 7.6 / std::cos(0.6981317)}, {1, 0, 0}, 0, 0};
  // Elevation -40° is above the radar (its y points down); the band's columns start at -3°.
  record.radars[0].obstacles[0].pos[0] = 3;
  stepAfterWorker();
  ASSERT_NE(nullptr, manager->getMesh());
  const video::S3DVertex* vertices = static_cast<const video::S3DVertex*>(manager->getMesh()->getMeshBuffer(0)->getVertices());
  EXPECT_EQ(video::SColor(0x80, 122, 255, 0).color, vertices[0].Color.color);
}

}  // namespace
