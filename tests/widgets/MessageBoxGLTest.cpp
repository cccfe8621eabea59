// A message box drawn by the program's skin on a real OpenGL window, one picture per skin mode.

#include "CMBox.h"
#include "GLTestWindow.h"
#include "TempDir.h"
#include "WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace irr;
using video::SColor;

namespace {

TEST(MessageBoxGLTest, ScreenshotPerMode) {
  GLTestWindow window(640, 480);
  ASSERT_TRUE(window.ok());
  WidgetHarness ui(window.device());
  ASSERT_NE(ui.font, nullptr);
  const std::filesystem::path folder = artefactDir();
  const char* names[] = {"dark", "light", "modern-dark"};
  for (Skin::Mode mode : {Skin::DARK, Skin::LIGHT, Skin::MODERN_DARK}) {
    ui.skin->setMode(mode);
    ui.env->clear();
    auto* box = new CMBox(window.device(),
                          L"Error: the route could not be saved because the storage is full. Delete some old "
                          L"recordings and try again?",
                          0.75f, 0.75f, L"Try again", L"Cancel", -1, -1, true, gui::EGUIA_UPPERLEFT,
                          gui::EGUIA_UPPERLEFT);
    const SColor background = ui.skin->getBackgroundColor();
    for (int i = 0; i < 2; ++i) {
      window.beginFrame(background);
      ui.env->drawAll();
      window.endFrame();
    }
    EXPECT_TRUE(window.save((folder / (std::string("messagebox-") + names[mode] + ".png")).string()));

    // The window, its text and both buttons are drawn; the screen around stays as it was.
    const core::recti frame = box->getWindow()->getAbsolutePosition();
    int drawn = 0;
    for (s32 y = frame.UpperLeftCorner.Y; y < frame.LowerRightCorner.Y; ++y)
      for (s32 x = frame.UpperLeftCorner.X; x < frame.LowerRightCorner.X; ++x) drawn += window.pixel(x, y) != background;
    // (Modern Dark paints the window nearly in the screen's colour: text, buttons and frame remain.)
    EXPECT_GT(drawn, frame.getArea() / 5) << names[mode];
    EXPECT_EQ(window.pixel(5, 5), background);
    for (gui::IGUIButton* button : {box->getPositiveButton(), box->getNegativeButton()}) {
      const core::recti r = button->getAbsolutePosition();
      EXPECT_TRUE(frame.isRectCollided(r) && frame.isPointInside(r.LowerRightCorner));
      EXPECT_NE(window.pixel(r.UpperLeftCorner.X + 6, r.getCenter().Y), background) << names[mode];
      EXPECT_GT(button->getAbsolutePosition().getWidth(), 100);
    }
  }
}

}  // namespace
