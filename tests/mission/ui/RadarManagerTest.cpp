#include "Aircraft.h"
#include "BoundedWait.h"
#include "IAircraftSource.h"
#include "IMaterialTypes.h"
#include "RadarManager.h"

#include <IMesh.h>
#include <IMeshBuffer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace irr;

namespace {

class RadarTestAircraft : public IAircraftSource {
 public:
  Aircraft* getCurrentAircraft() override { return current ? &profile : nullptr; }
  bool getCurrentIdentity(uint32_t&, std::string&) override { return false; }
  Aircraft profile;
  bool current = true;
};

// A manager over a record and a profile the test sets.
class RadarManagerFixture : public ::testing::Test {
 protected:
  RadarManagerFixture() {
    RadarManagerServices services;
    services.radarRecord = [this]() -> const RadarData* { return &record; };
    services.aircraft = &aircraft;
    services.meshExchanged = [this] { ++exchanges; };
    manager = std::make_unique<RadarManager>(services);
  }

  // Main-thread steps until the worker's mesh for the record has taken over (a bounded time).
  bool stepUntilExchanges(int count) {
    return boundedwait::stepUntil([&] { manager->update(); }, [&] { return exchanges >= count; });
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
};

TEST_F(RadarManagerFixture, BuildsEachNewRecordOnceAndHandsOverItsMesh) {
  aircraft.current = false;
  // Time stamp 0: never filled, never copied; then a record of two obstacles.
  manager->update();
  EXPECT_EQ(nullptr, manager->getMesh());
  fill(10, 2);
  ASSERT_TRUE(stepUntilExchanges(1));
  ASSERT_NE(nullptr, manager->getMesh());
  EXPECT_EQ(8u, manager->getMesh()->getMeshBuffer(0)->getVertexCount());

  // The same time stamp again is not built; a record without radars still replaces the mesh,
  // with an empty one, and is the only one built after the first.
  record.radars.clear();
  manager->update();
  record.timeStamp = 11;
  ASSERT_TRUE(stepUntilExchanges(2));
  EXPECT_EQ(0u, manager->getMesh()->getMeshBuffer(0)->getVertexCount());
  fill(12, 3);
  ASSERT_TRUE(stepUntilExchanges(3));
  EXPECT_EQ(12u, manager->getMesh()->getMeshBuffer(0)->getVertexCount());
  EXPECT_EQ(3, exchanges);
}

// The landing site is built when the 3D view asks for it to draw, for the dimensions of then.
TEST_F(RadarManagerFixture, LandingSiteFollowsTheProfileDimensionsOnlyWhenTheyChange) {
  scene::IMesh* landing = manager->getHeliLandingMesh();
  ASSERT_NE(nullptr, landing);
  ASSERT_EQ(3u, landing->getMeshBufferCount());
  aircraft.profile.rotorDiameter = 10;
  aircraft.profile.landingPadDiameter = 20;
  manager->update();
  ASSERT_EQ(landing, manager->getHeliLandingMesh());
  EXPECT_NEAR(5.25f, landing->getMeshBuffer(0)->getBoundingBox().MaxEdge.X, 0.01f);
  EXPECT_NEAR(10.0f, landing->getMeshBuffer(2)->getBoundingBox().MaxEdge.X, 0.01f);
  const u32 built = landing->getMeshBuffer(0)->getChangedID_Vertex();

  aircraft.profile.name = "Other";
  manager->update();
  manager->getHeliLandingMesh();
  EXPECT_EQ(built, landing->getMeshBuffer(0)->getChangedID_Vertex());

  aircraft.profile.rotorDiameter = 12;
  manager->update();
  manager->getHeliLandingMesh();
  EXPECT_NEAR(6.25f, landing->getMeshBuffer(0)->getBoundingBox().MaxEdge.X, 0.01f);
}

// The materials named by the landing site (shaders, built when first asked for) are asked for only
// when the site is drawn, not when the profile is read at start.
TEST(RadarManager, TheLandingSiteAsksForItsMaterialsOnlyWhenDrawn) {
  struct AskedMaterials : IMaterialTypes {
    video::E_MATERIAL_TYPE getMaterialType(const std::string& name) override {
      asked.insert(name);
      return video::EMT_SOLID;
    }
    std::set<std::string> asked;
  } materials;
  RadarTestAircraft aircraft;
  aircraft.profile.rotorDiameter = 10;
  aircraft.profile.landingPadDiameter = 20;
  RadarManagerServices services;
  services.aircraft = &aircraft;
  services.materials = &materials;
  RadarManager manager(services);
  manager.update();
  EXPECT_TRUE(materials.asked.empty());
  manager.getHeliLandingMesh();
  EXPECT_EQ(materials.asked, (std::set<std::string>{"Procedure3D", "VertexAndTextureColor"}));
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
  ASSERT_TRUE(stepUntilExchanges(1));
  const video::S3DVertex* vertices = static_cast<const video::S3DVertex*>(manager->getMesh()->getMeshBuffer(0)->getVertices());
  EXPECT_EQ(video::SColor(0x80, 122, 255, 0).color, vertices[0].Color.color);
}

}  // namespace
