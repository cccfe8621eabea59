/*
 * Loads the chart images by name and checks two 3D models against expected bounding boxes and
 * materials. The model test builds an airport and an obstruction renderer and reads the mesh and
 * the node through their getters. It then counts the children of the scene's root to see that a
 * renderer takes its node away when it is destroyed.
 */
#include "AirportRenderer.h"
#include "ChartRenderTesting.h"
#include "ObstructionRenderer.h"
#include "chartTexture.h"
#include "meshDrawing.h"

#include <IMeshBuffer.h>
#include <IMeshSceneNode.h>
#include <ISceneManager.h>

#include <cstdio>

namespace {

using ChartMediaTest = ChartRenderTest;

// Corners may differ by 1e-5. They are printed by hand, since EXPECT_TRUE reports no coordinates
// of its own.
void expectBox(const irr::core::aabbox3df& box, irr::core::vector3df least, irr::core::vector3df most) {
  EXPECT_TRUE(box.MinEdge.equals(least, 1e-5f)) << box.MinEdge.X << " " << box.MinEdge.Y << " " << box.MinEdge.Z;
  EXPECT_TRUE(box.MaxEdge.equals(most, 1e-5f)) << box.MaxEdge.X << " " << box.MaxEdge.Y << " " << box.MaxEdge.Z;
}

}  // namespace

TEST_F(ChartMediaTest, EveryImageTheRenderersNameIsThere) {
  std::vector<std::string> names = {
      "hardSurface", "softSurface", "hardSurfaceTowered", "softSurfaceTowered", "privateLabel", "heliportLabel",
      "gliderLabel", "seaLabel", "closedLabel", "selected", "georef", "line", "patternArrow", "finalLine",
      "icaoClosed", "icaoGlider", "icaoHeli", "icaoIfr", "icaoLight", "icaoSoft", "icaoSoft2", "icaoSolid", "icaoVfr",
      "icaoWater", "icaoMilitary", "vor", "vordme", "vortac", "tacan", "ndb", "icaoNDB", "waypoint", "reppoint",
      "icaoRP", "flag", "poi", "icaoPOI", "peak", "high_obstruction_white_border", "low_obstruction_white_border"};
  for (int i = 0; i < 36; ++i) {
    char name[24];
    // Two digits with a leading zero: runway00 to runway35.
    std::snprintf(name, sizeof name, "runway%02d", i);
    names.push_back(name);
  }
  // 40 names from the list plus 36 runway images. A change to the list needs this number changed
  // too.
  EXPECT_EQ(names.size(), 76u);
  for (const std::string& name : names) {
    EXPECT_NE(loadChartTexture(&context, "media/" + name + ".png"), nullptr) << name;
  }
}

// The slab lies flat, one unit wide and one long behind its origin, showing a runway surface;
// the obstacle is one unit in every direction, standing on its origin.
TEST_F(ChartMediaTest, ModelsOfTheRunwaySlabAndTheObstacle) {
  AirportRenderer airports(&context, render);
  ObstructionRenderer obstacles(&context, render);

  irr::scene::IMesh* slab = airports.getAirportMesh();
  ASSERT_NE(slab, nullptr);
  expectBox(slab->getBoundingBox(), {-0.5f, 0, -1}, {0.5f, 0, 0});
  ASSERT_EQ(slab->getMeshBufferCount(), 1u);
  const irr::video::SMaterial& material = slab->getMeshBuffer(0)->getMaterial();
  EXPECT_EQ(textureName(material.getTexture(0)), "runway00.png");
  EXPECT_EQ(material.MaterialType, irr::video::EMT_SOLID);
  EXPECT_FALSE(material.Lighting);
  // Without depth writes the slab leaves the depth buffer as it was, so it cannot hide what is
  // drawn later.
  EXPECT_FALSE(material.ZWriteEnable);
  EXPECT_EQ(material.ZBuffer, 0);

  irr::scene::IMeshSceneNode* node = obstacles.getNode();
  ASSERT_NE(node, nullptr);
  expectBox(node->getMesh()->getBoundingBox(), {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
  EXPECT_EQ(node->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
  EXPECT_TRUE(node->getMaterial(0).Lighting);
  // Clamping keeps the opposite edge of the image from showing at the borders.
  EXPECT_EQ(node->getMaterial(0).TextureLayer[0].TextureWrapU, irr::video::ETC_CLAMP);
  // Irrlicht leaves an invisible node out when it draws the scene.
  EXPECT_FALSE(node->isVisible());

  // Both nodes leave the scene with their renderers.
  const irr::u32 children = device->getSceneManager()->getRootSceneNode()->getChildren().size();
  {
    // Lives until the end of the block. The count taken before includes whatever the two renderers
    // above added, so exactly one more child is expected.
    AirportRenderer more(&context, render);
    EXPECT_EQ(device->getSceneManager()->getRootSceneNode()->getChildren().size(), children + 1);
  }
  EXPECT_EQ(device->getSceneManager()->getRootSceneNode()->getChildren().size(), children);
}
