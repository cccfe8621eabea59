/*
 * Checks mesh drawing without a window, by counting the triangles the null driver is handed in a
 * frame. Each check wraps its draw calls in a scene of its own, so counts do not add up from one
 * check to the next.
 */
#include "meshDrawing.h"
#include "meshUtils.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <SMesh.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

class MeshDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createDevice(video::EDT_NULL);
    ASSERT_NE(device, nullptr);
    driver = device->getVideoDriver();
  }
  void TearDown() override {
    // TearDown runs even when the assertion in SetUp failed, and the device is null then.
    if (device != nullptr) device->drop();
  }
  // Triangles drawn in one frame by the action.
  template <typename Action>
  u32 trianglesDrawn(Action action) {
    driver->beginScene(true, true, video::SColor(0));
    action();
    driver->endScene();
    // Read after endScene, since the driver reports the count of the last finished frame.
    return driver->getPrimitiveCountDrawn();
  }

  IrrlichtDevice* device = nullptr;
  video::IVideoDriver* driver = nullptr;
};

}  // namespace

TEST_F(MeshDrawing, DrawsEveryBufferOfAMesh) {
  scene::SMesh* mesh = new scene::SMesh();
  const unsigned int segments[] = {4, 6};
  for (unsigned int n : segments) {
    auto* buffer = new scene::CMeshBuffer<video::S3DVertex>();
    addCircleToMeshBuffer(buffer, 1.0, n, video::SColor(255, 255, 255, 255));
    mesh->addMeshBuffer(buffer);
    buffer->drop();
  }
  // A disc has one triangle per segment: 4 + 6 = 10.
  EXPECT_EQ(trianglesDrawn([&] { drawMesh(driver, mesh); }), 10u);
  EXPECT_EQ(trianglesDrawn([&] { drawMeshBuffer(driver, mesh->getMeshBuffer(1)); }), 6u);
  // A null mesh, buffer or driver draws nothing and must not crash.
  EXPECT_EQ(trianglesDrawn([&] {
              drawMesh(driver, nullptr);
              drawMeshBuffer(driver, nullptr);
              drawMesh(nullptr, mesh);
            }),
            0u);
  mesh->drop();
}
