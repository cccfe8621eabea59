// A message box drawn by the program's skin on a real OpenGL window, one picture per skin mode.

#include "CMBox.h"
#include "GLTestWindow.h"
#include "TempDir.h"
#include "WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIScrollBar.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <algorithm>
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

// The notices of the start-up (a damaged settings file, storage folders that cannot be used) are
// made while the skin still has the engine's font and drawn with the program's: the whole text is
// readable, wrapped to the box, in landscape and in portrait, the end reached by scrolling where the
// screen is too small for it.
TEST(MessageBoxGLTest, StartUpNoticesAreReadableInLandscapeAndPortrait) {
  const std::wstring notices =
      L"Error: the settings file /home/pilot/.local/share/vantrel/data/config.ini could not be read whole (line "
      L"2048 is cut short (no line end)). It is kept as /home/pilot/.local/share/vantrel/data/config.ini."
      L"damaged-2025-06-14-10-32-07. The last good copy of the settings is used.\n"
      L"Error: the storage folder for map images, /media/pilot/CARD/.Vantrel/Images, cannot be used (Read-only "
      L"file system).\nError: the storage folder for logs, /media/pilot/CARD/.Vantrel/Logs, cannot be used "
      L"(Read-only file system). The log is written to /home/pilot/.local/share/vantrel/data/Logs/ for now.";
  const struct {
    u32 width, height;
    const char* name;
  } screens[] = {{1280, 720, "landscape"}, {720, 1280, "portrait"}};
  for (const auto& screen : screens) {
    GLTestWindow window(screen.width, screen.height);
    ASSERT_TRUE(window.ok());
    WidgetHarness ui(window.device());
    ASSERT_NE(ui.font, nullptr);
    ui.font->setDefaultScale(core::vector2df(0.8f, 0.8f));
    ui.skin->setFont(ui.env->getBuiltInFont());
    auto* box = new CMBox(window.device(), notices, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_CENTER,
                          gui::EGUIA_CENTER);
    ui.skin->setFont(ui.font);
    const SColor background = ui.skin->getBackgroundColor();
    const auto frame = [&] {
      for (int i = 0; i < 2; ++i) {
        window.beginFrame(background);
        ui.env->drawAll();
        window.endFrame();
      }
    };
    frame();
    const std::string picture = artefactDir() + "/messagebox-notices-" + screen.name + ".png";
    EXPECT_TRUE(window.save(picture));
    gui::IGUIStaticText* text = box->getTextElement();
    const core::recti view = text->getParent()->getAbsolutePosition();
    const core::recti windowRect = box->getWindow()->getAbsolutePosition();
    EXPECT_TRUE(core::recti(0, 0, screen.width, screen.height).isRectCollided(windowRect));
    EXPECT_GT(view.getHeight(), 4 * static_cast<s32>(ui.font->getDimension(L"A").Height)) << screen.name;
    // Every line of the text fits the width of the box.
    const std::wstring shown = text->getText();
    size_t begin = 0;
    while (begin <= shown.size()) {
      const size_t end = std::min(shown.find(L'\n', begin), shown.size());
      const std::wstring line = shown.substr(begin, end - begin);
      EXPECT_LE(static_cast<s32>(ui.font->getDimension(line.c_str()).Width), text->getRelativePosition().getWidth())
          << screen.name << ": " << std::string(line.begin(), line.end());
      begin = end + 1;
    }
    // The whole text is in view, or the bar scrolls it to its end.
    if (box->getScrollBar()->isVisible()) {
      box->getScrollBar()->setPos(box->getScrollBar()->getMax());
      SEvent changed;
      changed.EventType = EET_GUI_EVENT;
      changed.GUIEvent.Caller = box->getScrollBar();
      changed.GUIEvent.Element = nullptr;
      changed.GUIEvent.EventType = gui::EGET_SCROLL_BAR_CHANGED;
      box->getWindow()->OnEvent(changed);
      frame();
      EXPECT_TRUE(window.save(artefactDir() + "/messagebox-notices-" + screen.name + "-end.png"));
    }
    EXPECT_LE(text->getAbsolutePosition().LowerRightCorner.Y, view.LowerRightCorner.Y + 1) << screen.name;
    // Text is drawn down to the last line of the view.
    int lowest = -1;
    for (s32 y = view.UpperLeftCorner.Y; y < view.LowerRightCorner.Y; ++y)
      for (s32 x = view.UpperLeftCorner.X; x < view.LowerRightCorner.X - 40; x += 2)
        if (window.pixel(x, y).getLuminance() > 160) lowest = y;
    EXPECT_GT(lowest, view.LowerRightCorner.Y - 2 * static_cast<s32>(ui.font->getDimension(L"A").Height))
        << screen.name << ": see " << picture;
  }
}

}  // namespace
