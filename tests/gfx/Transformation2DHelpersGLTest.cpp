/*
 * Checks when the 2D camera helper replaces the driver's transforms and when it leaves them alone.
 * Once installed, the transforms stay until a call forces new ones, asks for pixels again, meets
 * another aspect ratio or follows a reset. This state is shared between calculators, so it is
 * initialised anew before each test.
 */
#include "SharedGLWindowTest.h"
#include "Transformation2DHelpers.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

class Camera2DGL : public SharedGLWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    Camera2DParameterCalculator::initStaticVars();
  }
  video::IVideoDriver* driver() { return window.driver(); }
  // Refers to the driver's own matrix, which later calls change; copy it to compare before and
  // after.
  const core::matrix4& world() { return driver()->getTransform(video::ETS_WORLD); }

  // Starts at 16:9 although the window is 320 x 240, so the first call has to adopt the window's
  // ratio.
  Camera2DParameterCalculator camera{16.0f / 9.0f, 1.0f, 1000.0f, 0.0001f};
};

core::matrix4 translation(f32 x) {
  core::matrix4 m;
  m.setTranslation(core::vector3df(x, 0, 0));
  return m;
}

}  // namespace

TEST_F(Camera2DGL, InstalledTransformsStayUntilForcedOrReset) {
  camera.set2DTransforms(window.device());
  const core::matrix4 pixels = world();
  EXPECT_EQ(pixels, create2DInverseProjection(camera.getCameraScreenParameters(), {320, 240}, 2.0f));
  EXPECT_EQ(driver()->getTransform(video::ETS_PROJECTION), camera.getProjectionMatrix());
  EXPECT_FLOAT_EQ(camera.getAspectRatio(), 320.0f / 240.0f);

  const core::matrix4 other = translation(5);
  // Pixel transforms are already installed and nothing is forced, so the matrix passed here is
  // ignored.
  camera.set2DTransforms(window.device(), &other);
  EXPECT_EQ(world(), pixels);
  // Another calculator shares the state.
  Camera2DParameterCalculator second(320.0f / 240.0f, 1.0f, 1000.0f, 0.0001f);
  second.set2DTransforms(window.device(), &other);
  EXPECT_EQ(world(), pixels);
  camera.set2DTransforms(window.device(), &other, true);
  EXPECT_EQ(world(), other);
  // Back to pixels: the placed world must not stay under a draw in pixels.
  camera.set2DTransforms(window.device());
  EXPECT_EQ(world(), pixels);

  camera.reset2DTransforms(window.device());
  EXPECT_TRUE(world().isIdentity());
  // After the reset nothing counts as installed, so the same unforced call now takes effect.
  camera.set2DTransforms(window.device(), &other);
  EXPECT_EQ(world(), other);
}

TEST_F(Camera2DGL, AnotherAspectRatioReinstallsEverything) {
  camera.set2DTransforms(window.device());
  const core::matrix4 projection = driver()->getTransform(video::ETS_PROJECTION);
  // The square viewport changes the ratio from 4:3 to 1, so the next call installs its matrix
  // without being forced.
  driver()->setViewPort(core::rect<s32>(0, 0, 100, 100));
  const core::matrix4 other = translation(7);
  camera.set2DTransforms(window.device(), &other);
  EXPECT_EQ(world(), other);
  EXPECT_NE(driver()->getTransform(video::ETS_PROJECTION), projection);
  // At ratio 1 the horizontal scale in element 0 equals the vertical scale in element 5; at 4:3 it
  // would be three quarters of it.
  EXPECT_FLOAT_EQ(driver()->getTransform(video::ETS_PROJECTION)[0], camera.getProjectionMatrix()[5]);
}

TEST_F(Camera2DGL, ResetRestoresTheSceneCamera) {
  core::matrix4 view;
  view.setTranslation(core::vector3df(1, 2, 3));
  driver()->setTransform(video::ETS_VIEW, view);
  camera.set2DTransforms(window.device());
  // This test has added no scene camera yet, so the reset has no camera's view to restore and must
  // leave this one in place.
  driver()->setTransform(video::ETS_VIEW, view);
  camera.reset2DTransforms(window.device());
  EXPECT_EQ(driver()->getTransform(video::ETS_VIEW), view);
  EXPECT_TRUE(world().isIdentity());

  scene::ICameraSceneNode* sceneCamera =
      window.device()->getSceneManager()->addCameraSceneNode(nullptr, core::vector3df(0, 10, -20));
  // OnAnimate updates the node's absolute position, from which render computes the view matrix and
  // makes it current. The scene manager owns the node, so the test does not drop it.
  sceneCamera->OnAnimate(0);
  sceneCamera->render();
  // Forced, so that the 2D transforms really replace the camera's before the reset has to bring
  // them back.
  camera.set2DTransforms(window.device(), nullptr, true);
  camera.reset2DTransforms(window.device());
  EXPECT_EQ(driver()->getTransform(video::ETS_VIEW), sceneCamera->getViewMatrix());
  EXPECT_EQ(driver()->getTransform(video::ETS_PROJECTION), sceneCamera->getProjectionMatrix());
}
