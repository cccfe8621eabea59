// The loading page and the screenshot key's pictures on a real OpenGL window.

#include "ColorNear.h"
#include "Drawer2D.h"
#include "EventReceiver.h"
#include "GLTestWindow.h"
#include "LoadingProgressCallback.h"
#include "ProgramWindow.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"

#include <IFileSystem.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace irr;
using video::SColor;

namespace {

class ShellGLTest : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(640, 360); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    const video::SExposedVideoData& x = window.driver()->getExposedVideoData();
    focusWindow(static_cast<Display*>(x.OpenGLLinux.X11Display), static_cast<Window>(x.OpenGLLinux.X11Window));
    window.device()->run();
    ASSERT_TRUE(window.device()->isWindowActive());
    drawer = std::make_unique<Drawer2D>(window.device());
  }
  void TearDown() override { drawer.reset(); }

  video::ITexture* texture(const std::string& media) {
    return window.driver()->getTexture((sourceDir() + "/media/" + media).c_str());
  }

  std::unique_ptr<Drawer2D> drawer;
};

TEST_F(ShellGLTest, LoadingPageCoversTheScreenWithTheBackgroundAndShowsTheProgress) {
  LoadingProgressCallback loading(drawer.get(), texture("loading2.png"), texture("photos/8.jpg"), 1.0f / 13);
  for (int i = 0; i < 6; ++i) loading.nextStep();
  window.keepFrame();
  ASSERT_TRUE(window.hasFrame());
  window.save(artefactDir() + "/loading-page.png");
  // The background's dusk sky at the top, its dark ridge at the bottom: no letterbox bars.
  EXPECT_TRUE(near(window.pixel(5, 3), SColor(255, 30, 52, 78), 12)) << std::hex << window.pixel(5, 3).color;
  EXPECT_TRUE(near(window.pixel(630, 355), SColor(255, 20, 26, 34), 12)) << std::hex << window.pixel(630, 355).color;
  EXPECT_NEAR(loading.getProgress(), 6.0f / 13, 1e-5);
}

TEST_F(ShellGLTest, WithoutABackgroundTheGradientTakesItsPlace) {
  LoadingProgressCallback loading(drawer.get(), texture("loading2.png"), nullptr, 1.0f / 13);
  loading.drawLoadingScreen();
  window.keepFrame();
  ASSERT_TRUE(window.hasFrame());
  EXPECT_TRUE(near(window.pixel(5, 0), SColor(255, 0x47, 0x6C, 0x8C), 6)) << std::hex << window.pixel(5, 0).color;
  EXPECT_TRUE(near(window.pixel(5, 359), SColor(255, 0x23, 0x34, 0x45), 6)) << std::hex << window.pixel(5, 359).color;
}

// The logo's white drawing stands centred across the page, its middle at 38 % of the height.
TEST_F(ShellGLTest, TheLogoIsCentred) {
  LoadingProgressCallback loading(drawer.get(), texture("loading2.png"), nullptr, 1.0f / 13);
  loading.drawLoadingScreen();
  window.keepFrame();
  ASSERT_TRUE(window.hasFrame());
  const int width = 640, height = 360;
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height / 2; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!near(window.pixel(x, y), SColor(255, 255, 255, 255), 60)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, left) << "no logo drawn";
  EXPECT_NEAR((left + right) / 2.0, width / 2.0, 2.0) << left << ".." << right;
  EXPECT_NEAR((top + bottom) / 2.0, 0.38 * height, 2.0) << top << ".." << bottom;
}

TEST_F(ShellGLTest, WithoutALogoNothingIsDrawnButProgressCounts) {
  window.beginFrame(SColor(255, 255, 0, 0));
  window.endFrame();
  LoadingProgressCallback loading(drawer.get(), nullptr, texture("photos/8.jpg"), 0.25f);
  loading.nextStep();
  window.keepFrame();
  EXPECT_TRUE(near(window.pixel(320, 180), SColor(255, 255, 0, 0), 0));
  EXPECT_FLOAT_EQ(loading.getProgress(), 0.25f);
}

TEST_F(ShellGLTest, ScreenshotsAreNumberedByTheDirectoryAndNeverOverwriteAFile) {
  TempDir shots;
  io::IFileSystem* fs = window.device()->getFileSystem();
  const io::path before = fs->getWorkingDirectory();
  window.beginFrame(SColor(255, 0, 0, 255));
  window.endFrame();
  saveScreenshot(shots.path() + "/", fs, window.driver());
  saveScreenshot(shots.path() + "/", fs, window.driver());
  EXPECT_TRUE(std::filesystem::exists(shots.file("1.png")));
  EXPECT_TRUE(std::filesystem::exists(shots.file("2.png")));
  std::filesystem::remove(shots.file("1.png"));
  const auto written = std::filesystem::last_write_time(shots.file("2.png"));
  saveScreenshot(shots.path() + "/", fs, window.driver());
  EXPECT_TRUE(std::filesystem::exists(shots.file("3.png")));
  EXPECT_EQ(std::filesystem::last_write_time(shots.file("2.png")), written);
  EXPECT_EQ(fs->getWorkingDirectory(), before);

  saveScreenshot(shots.file("missing") + "/", fs, window.driver());
  EXPECT_EQ(fs->getWorkingDirectory(), before);
  EXPECT_FALSE(std::filesystem::exists(shots.file("missing")));
}

}  // namespace
