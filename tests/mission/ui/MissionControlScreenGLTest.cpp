// The searchlight's control screen drawn by the program's skin on a real OpenGL window: its window
// at the lower right with the five buttons, the light button lit while the light is on.
#include "Context.h"
#include "GLTestWindow.h"
#include "HomePaths.h"
#include "TempDir.h"
#include "MissionControlGUIElement.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <string>

using namespace irr;
using video::SColor;

namespace {

TEST(MissionControlScreenGLTest, FiveButtonsInTheWindowAtTheLowerRight) {
  GLTestWindow window(1000, 700);
  ASSERT_TRUE(window.ok());
  WidgetHarness ui(window.device());
  HomePaths media(sourceDir());
  Context context(window.device());
  context.pathResolver = &media;
  context.skin = ui.skin;
  MissionControlGUIElement::Link link;
  link.lightInState = 2;
  auto* screen = new MissionControlGUIElement(&context, link);
  screen->drop();
  const SColor background = ui.skin->getBackgroundColor();
  for (int i = 0; i < 2; ++i) {
    window.beginFrame(background);
    ui.env->drawAll();
    window.endFrame();
  }
  EXPECT_TRUE(window.save(artefactDir() + "/mission-control.png"));

  // Every button is drawn inside the window; the screen outside it stays as it was.
  const core::recti frame = screen->getWindow()->getAbsolutePosition();
  EXPECT_EQ(1000, frame.LowerRightCorner.X);
  for (auto bit : {MissionControlGUIElement::LIGHT, MissionControlGUIElement::LEFT, MissionControlGUIElement::RIGHT,
                   MissionControlGUIElement::EXTEND, MissionControlGUIElement::RETRACT}) {
    const core::recti r = screen->getButton(bit)->getAbsolutePosition();
    EXPECT_TRUE(frame.isRectCollided(r) && frame.isPointInside(r.LowerRightCorner)) << bit;
    int drawn = 0;
    for (s32 y = r.UpperLeftCorner.Y; y < r.LowerRightCorner.Y; ++y)
      for (s32 x = r.UpperLeftCorner.X; x < r.LowerRightCorner.X; ++x) drawn += window.pixel(x, y) != background;
    EXPECT_GT(drawn, r.getArea() / 20) << bit;
  }
  EXPECT_EQ(background, window.pixel(5, 5));
  ui.env->clear();
}

}  // namespace
