// The default page of the standard configuration, drawn on OpenGL with this build's placeholder
// panels, kept as a picture in the build tree and checked by a few pixels; the separator lines, the
// message box and render targets of the real driver.

#include "Context.h"
#include "EventReceiver.h"
#include "HomePaths.h"
#include "IniFile.h"
#include "ManualClock.h"
#include "PanelManager.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"
#include "panelFactoryList.h"
#include "standardFiles.h"
#include "panels/PanelContextParts.h"
#include "StandInPanelFactory.h"

#include <IGUISkin.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace irr;

namespace {

// The suite opens the window once, and SetUp builds a context and a panel manager with the
// standard configuration for each test. Pixels are read back from the window after a frame has
// ended.
class PanelsGLTest : public SharedGLWindowTest, protected PanelContextParts {
 public:
  static void SetUpTestSuite() { openWindow(1280, 720); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    tmp.write("data/data.ini", "");
    tmp.write("ChartData/.keep", "");
    openPanelContext(window.device(), &paths);
    panels = std::make_unique<PanelManager>(context.get());
    // A section picks its factory by index, so the factories have to be registered before the
    // configuration is loaded.
    registerPanelFactories(panels.get(), context.get(), nullptr, nullptr, {},
                           standInPanelFactory(context->getIrrlichtDevice()));
    config = buildStandardConfig();
    panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
    // Taken from the skin, so the pixel checks follow its colour instead of a fixed one.
    frameColour = window.device()->getGUIEnvironment()->getSkin()->getColor(gui::EGDC_BUTTON_TEXT);
  }
  void TearDown() override {
    // The manager was built on the context's pointer, so it goes first.
    panels.reset();
    closePanelContext();
  }

  // Draws one whole frame in layers: the pages, the GUI above them, then what the test adds, and
  // last what the manager draws over the GUI. The extra drawing has to happen between beginFrame
  // and endFrame to be in the picture.
  void drawFrame(const std::function<void()>& extra = [] {}) {
    window.beginFrame(context->skin->getBackgroundColor());
    panels->Render();
    window.device()->getGUIEnvironment()->drawAll();
    extra();
    panels->RenderAfterGUI();
    window.endFrame();
  }
  // Alpha is not compared. The channels are unsigned, so they are cast before subtracting; 10 - 20
  // would wrap otherwise. A channel of 255 matches 216 (39 apart) but not 215.
  static bool near(video::SColor a, video::SColor b) {
    return std::abs(static_cast<int>(a.getRed()) - static_cast<int>(b.getRed())) < 40 &&
           std::abs(static_cast<int>(a.getGreen()) - static_cast<int>(b.getGreen())) < 40 &&
           std::abs(static_cast<int>(a.getBlue()) - static_cast<int>(b.getBlue())) < 40;
  }
  // Whether a pixel of the colour lies in the columns x0 to x1 of row y.
  bool colourInRow(video::SColor colour, int y, int x0, int x1) const {
    // Both ends count, and one matching pixel is enough, so a thin line is found even when it
    // lands a pixel or two beside its expected place.
    for (int x = x0; x <= x1; ++x)
      if (near(window.pixel(x, y), colour)) return true;
    return false;
  }
  bool colourInColumn(video::SColor colour, int x, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y)
      if (near(window.pixel(x, y), colour)) return true;
    return false;
  }

  TempDir tmp;
  // Built from tmp, so it must be declared after it.
  HomePaths paths{tmp.path()};
  std::unique_ptr<PanelManager> panels;
  IniFile config;
  video::SColor frameColour;
};

TEST_F(PanelsGLTest, TheDefaultPageShowsItsPanelsWhereTheConfigurationPutsThem) {
  drawFrame();
  window.save(artefactDir() + "/panels-default-page-landscape.png");
  // The 3D view takes the left half of the page area (y 0 to 673), the 2D map the right half.
  const int bottom = 720 - context->getRecommendedButtonHeight();
  // The halves meet at x 640, the middle of 1280, and the range leaves a few pixels of room on
  // both sides.
  EXPECT_TRUE(colourInRow(frameColour, 400, 636, 643));
  EXPECT_TRUE(colourInColumn(frameColour, 900, bottom - 3, bottom + 3));
  // Inside the left panel, away from its edges and its name, the colour must be missing; otherwise
  // the hits above could come from a filled area.
  EXPECT_FALSE(colourInRow(frameColour, 400, 400, 600));
  // Their names stand in their middles.
  EXPECT_TRUE(colourInRow(frameColour, 336, 260, 380));
  // Columns 900 to 1020 surround 960, the middle of the right half, as 260 to 380 surround 320 in
  // the left; row 336 is half of 673.
  EXPECT_TRUE(colourInRow(frameColour, 336, 900, 1020));
}

TEST_F(PanelsGLTest, SeparatorsAreDrawnOnlyWhereAPanelEdgeLiesInsideThePageArea) {
  const video::SColor red(255, 255, 0, 0);
  drawFrame([this, red] {
    // This rectangle lies wholly inside the page area, so its four edges are expected, while the
    // next one coincides with the area's borders.
    panels->drawPanelSeperator(core::rect<int>(100, 100, 300, 300), red);
    panels->drawPanelSeperator(core::rect<int>(0, 0, 1280, 720 - context->getRecommendedButtonHeight()), red);
  });
  EXPECT_TRUE(colourInRow(red, 200, 98, 102));
  EXPECT_TRUE(colourInRow(red, 200, 298, 302));
  EXPECT_TRUE(colourInColumn(red, 200, 98, 102));
  EXPECT_TRUE(colourInColumn(red, 200, 298, 302));
  // Row 400 passes below the first rectangle and column 640 to the right of it, so red found here
  // could come only from the second.
  EXPECT_FALSE(colourInRow(red, 400, 0, 3));
  EXPECT_FALSE(colourInColumn(red, 640, 0, 3));
}

TEST_F(PanelsGLTest, AnUrgentMessageShowsRedAboveTheMenuBar) {
  char owner = 0;
  panels->getMessageArea().setMessage(&owner, std::wstring(L"TRAFFIC WARNING:"), IPanelMessages::RED, 5000);
  drawFrame();
  window.save(artefactDir() + "/panels-message.png");
  const core::rect<int>& box = panels->getMessageArea().getBoxRectangle();
  ASSERT_LT(box.LowerRightCorner.Y, 720 - context->getRecommendedButtonHeight());
  const video::SColor inside = window.pixel(box.UpperLeftCorner.X + 3, box.UpperLeftCorner.Y + 3);
  // Comparing the channels with each other leaves the exact shade open: (150, 60, 60) would pass.
  EXPECT_GT(inside.getRed(), inside.getGreen() + 80);
  EXPECT_GT(inside.getRed(), inside.getBlue() + 80);
}

// A fading box takes its outline with it: over white, the outline darkens the page no more than
// the box's fill still tints it, frame by frame through the last second.
TEST_F(PanelsGLTest, AFadingMessageLeavesNoOutlineBehind) {
  // The clock is set up before the message, so the times given to frameAt count from the moment
  // the message is set.
  ManualClock clock(100.0);
  char owner = 0;
  panels->getMessageArea().setMessage(&owner, std::wstring(L"Editing landscape mode"), IPanelMessages::RED, 5000);
  const video::SColor white(255, 255, 255, 255);
  const auto frameAt = [&](uint64_t ms) {
    clock.setSecs(100.0 + ms / 1000.0);
    // Neither the pages nor the GUI are drawn, so any darkening of the white comes from the
    // message box.
    window.beginFrame(white);
    panels->RenderAfterGUI();
    window.endFrame();
  };
  // The message is set for 5000 ms: 4999 is just before that ends, and the later times fall in the
  // second after it.
  for (uint64_t ms : {0u, 4999u, 5400u, 5700u, 5850u}) frameAt(ms);
  ASSERT_TRUE(panels->getMessageArea().isBoxShown());
  window.save(artefactDir() + "/panels-message-fading.png");
  const core::rect<int>& box = panels->getMessageArea().getBoxRectangle();
  const int x = box.UpperLeftCorner.X + 10;
  // A red fill over white shows as a loss of green, while a dark outline also takes away red. The
  // fill is therefore measured in green and the outline in red: with green at 235 the tint is 20,
  // and the outline may shade by up to 28.
  const int fillTint = 255 - window.pixel(box.UpperLeftCorner.X + 3, box.UpperLeftCorner.Y + 3).getGreen();
  int outlineShade = 0;
  // The top edge may land a row off, so three rows are read and the darkest counts.
  for (int y = box.UpperLeftCorner.Y - 1; y <= box.UpperLeftCorner.Y + 1; ++y)
    outlineShade = std::max(outlineShade, 255 - static_cast<int>(window.pixel(x, y).getRed()));
  EXPECT_LE(outlineShade, fillTint + 8) << "the fill tints " << fillTint;
  frameAt(6100);
  EXPECT_FALSE(panels->getMessageArea().isBoxShown());
  EXPECT_TRUE(near(window.pixel(x, box.UpperLeftCorner.Y), white));
}

TEST_F(PanelsGLTest, RenderTargetsOfTheDriverAreSharedAndRemovedWithTheirLastUser) {
  video::IVideoDriver* driver = window.driver();
  // Textures may exist already, so the test checks the change in the count, not the count itself.
  const u32 before = driver->getTextureCount();
  char a = 0;
  char b = 0;
  video::ITexture* target = panels->getRenderTargets().requestRTT(&a, 1, 256);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->getSize(), core::dimension2du(256, 256));
  EXPECT_EQ(panels->getRenderTargets().requestRTT(&b, 2, 256), target);
  EXPECT_EQ(driver->getTextureCount(), before + 1);
  // The second user still holds the target after this; the driver's texture goes with the next
  // call.
  panels->getRenderTargets().removeRequest(target, &a, 1);
  panels->getRenderTargets().removeRequest(target, &b, 2);
  EXPECT_EQ(driver->getTextureCount(), before);
}

}  // namespace
