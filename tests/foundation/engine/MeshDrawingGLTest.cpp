/*
 * Draws a red disc through a world, view and projection transform in a real GL window and reads
 * pixels back. It checks both that the driver holds the three matrices given and that the disc
 * lands where they put it.
 */
#include "GLTestWindow.h"
#include "meshDrawing.h"
#include "meshUtils.h"

#include <IVideoDriver.h>
#include <SMesh.h>

#include <gtest/gtest.h>

using namespace irr;

TEST(MeshDrawingGL, DrawsAMeshUnderTheGivenTransforms) {
  GLTestWindow window(160, 120);
  ASSERT_TRUE(window.ok());
  video::IVideoDriver* driver = window.driver();

  auto* buffer = new scene::CMeshBuffer<video::S3DVertex>();
  addCircleToMeshBuffer(buffer, 1.0, 32, video::SColor(255, 255, 0, 0));
  // With lighting on and no light in the scene, the vertex colour would not show as plain red.
  buffer->getMaterial().Lighting = false;
  buffer->getMaterial().BackfaceCulling = false;
  scene::SMesh* mesh = new scene::SMesh();
  mesh->addMeshBuffer(buffer);
  // The mesh holds its own reference, so mesh->drop() at the end frees the buffer too.
  buffer->drop();

  // The disc turned to face the camera, 5 units ahead.
  core::matrix4 world, view, projection;
  world.setRotationDegrees(core::vector3df(90, 0, 0));
  world.setTranslation(core::vector3df(0, 0, 5));
  projection.buildProjectionMatrixPerspectiveFovLH(1.0f, 160.0f / 120.0f, 0.1f, 100.0f);

  window.beginFrame(video::SColor(255, 0, 0, 0));
  setWorldViewProjection(driver, world, view, projection);
  EXPECT_EQ(driver->getTransform(video::ETS_WORLD), world);
  EXPECT_EQ(driver->getTransform(video::ETS_VIEW), view);
  EXPECT_EQ(driver->getTransform(video::ETS_PROJECTION), projection);
  drawMesh(driver, mesh);
  window.endFrame();

  // At distance 5 half the view is 5 * tan(0.5), about 2.73 units, for 60 pixels, so the disc of
  // radius 1 reaches some 22 pixels from the centre, far from the corner.
  EXPECT_EQ(window.pixel(80, 60), video::SColor(255, 255, 0, 0));
  EXPECT_EQ(window.pixel(2, 2), video::SColor(255, 0, 0, 0));
  mesh->drop();
}
