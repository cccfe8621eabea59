// The loading page and the screenshot key's pictures on a real OpenGL window.

#include "BMFontLoader.h"
#include "ColorNear.h"
#include "Drawer2D.h"
#include "EventReceiver.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "GLTestWindow.h"
#include "LoadingProgressCallback.h"
#include "ProgramWindow.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"

#include <IFileSystem.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace irr;
using video::SColor;

namespace {

// The window is opened once for the suite at 640 x 360, the size behind the pixel positions in the
// tests, while each test gets a fresh Drawer2D. What a test changes in the window's device, such
// as the skin's font, outlives it and has to be put back.
class ShellGLTest : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(640, 360); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    const video::SExposedVideoData& x = window.driver()->getExposedVideoData();
    focusWindow(static_cast<Display*>(x.OpenGLLinux.X11Display), static_cast<Window>(x.OpenGLLinux.X11Window));
    // Lets the device process the pending window events, so that the focus just requested is known
    // before isWindowActive() is asked.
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
  // Six steps of 1/13 each bring the progress to 6/13, about 0.46, which is checked at the end.
  for (int i = 0; i < 6; ++i) loading.nextStep();
  window.keepFrame();
  ASSERT_TRUE(window.hasFrame());
  // Saved before the colour checks, so the picture is there to look at when one of them fails.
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
  // The gradient runs from the top row to the last one, 359, where each colour channel is about
  // half as bright. Column 5 keeps both samples at the left edge, clear of the centred logo.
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
  // The box starts inside out, so the first matching pixel sets all four sides. If none matches,
  // right stays -1 and left 640, and the assertion below reports a missing logo.
  int left = width, right = -1, top = height, bottom = -1;
  // Only the upper half is searched, which keeps white text in the lower half out of the logo's
  // box. The expected middle is 0.38 * 360 = 136.8, so 134.8 to 138.8 passes.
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

// The hint is broken into lines as wide as its rectangle (from 19 % to 81 % of the width), so
// nothing of it spills beside the rectangle or is cut at the screen's edges. The longest hint is
// drawn in a font that makes it 80 % of the screen wide on one line.
TEST_F(ShellGLTest, TheHintStaysWithinItsRectangle) {
  FlexibleFontManager* fonts = new FlexibleFontManager(window.device());
  BMFontLoader* loader = new BMFontLoader(fonts);
  fonts->addFontLoader(loader);
  loader->drop();
  FlexibleFont* font = fonts->getFont((sourceDir() + "/media/sdff/Roboto-Medium.fnt").c_str());
  ASSERT_NE(font, nullptr);
  font->setDefaultMaterialType(fonts->getSDFFMaterialType());
  std::unique_ptr<LoadingProgressCallback> loading;
  // The hint is picked with std::rand while the callback is constructed, so seeds are tried from 0
  // until the wanted one comes up. The loop has no other end: the searched words must remain part
  // of one of the hints.
  for (unsigned seed = 0; !loading || loading->getHint().find(L"Arbitrary flight plans") == std::wstring::npos; ++seed) {
    std::srand(seed);
    loading = std::make_unique<LoadingProgressCallback>(drawer.get(), texture("loading2.png"), nullptr, 1.0f / 13);
  }
  const int width = 640, height = 360;
  font->setDefaultScale(core::vector2df(1.0f, 1.0f));
  // The width is measured at scale 1 first, as the scale is the wanted width divided by it. A hint
  // 1024 pixels wide would get 0.8 * 640 / 1024 = 0.5.
  const float scale = 0.8f * width / static_cast<float>(font->getDimension(loading->getHint().c_str()).Width);
  font->setDefaultScale(core::vector2df(scale, scale));
  gui::IGUISkin* skin = window.device()->getGUIEnvironment()->getSkin();
  gui::IGUIFont* before = skin->getFont();
  // The skin gives up its reference to the old font when another one is set, so the test holds its
  // own until the font is back in place.
  before->grab();
  skin->setFont(font);
  loading->drawLoadingScreen();
  window.keepFrame();
  // Restored ahead of the next assertion, which may leave the test early, and before the font
  // manager is dropped. Otherwise the shared window's skin would go on using this test's font.
  skin->setFont(before);
  before->drop();
  fonts->drop();
  ASSERT_TRUE(window.hasFrame());
  window.save(artefactDir() + "/loading-page-hint.png");
  int inside = 0, beside = 0;
  for (int y = static_cast<int>(0.52 * height); y < static_cast<int>(0.7 * height); ++y) {
    for (int x = 0; x < width; ++x) {
      if (!near(window.pixel(x, y), SColor(255, 255, 255, 255), 80)) continue;
      // Columns 120 to 519 count as inside: 0.19 * 640 gives 121 and 0.81 * 640 gives 518, with
      // one pixel of tolerance on either side.
      const bool within = x >= static_cast<int>(0.19 * width) - 1 && x <= static_cast<int>(0.81 * width) + 1;
      (within ? inside : beside) += 1;
    }
  }
  // Without this lower limit a page with no hint at all would pass, as it has no white pixel
  // beside the rectangle either.
  EXPECT_GT(inside, 100);
  EXPECT_EQ(beside, 0) << "see loading-page-hint.png";
}

TEST_F(ShellGLTest, WithoutALogoNothingIsDrawnButProgressCounts) {
  // Fills the window with red first. With a null logo the step must leave this frame untouched, so
  // the centre is compared with tolerance 0, although a background picture was given.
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
  // Leaves 2.png alone in the directory. Numbering by the count of files would now choose 2 and
  // overwrite it, and filling the gap would choose 1; the next picture has to be 3.png, with the
  // write time of 2.png unchanged.
  std::filesystem::remove(shots.file("1.png"));
  const auto written = std::filesystem::last_write_time(shots.file("2.png"));
  saveScreenshot(shots.path() + "/", fs, window.driver());
  EXPECT_TRUE(std::filesystem::exists(shots.file("3.png")));
  EXPECT_EQ(std::filesystem::last_write_time(shots.file("2.png")), written);
  EXPECT_EQ(fs->getWorkingDirectory(), before);

  // A directory that does not exist is not created, and the working directory must be the former
  // one after this failure too.
  saveScreenshot(shots.file("missing") + "/", fs, window.driver());
  EXPECT_EQ(fs->getWorkingDirectory(), before);
  EXPECT_FALSE(std::filesystem::exists(shots.file("missing")));
}

}  // namespace
