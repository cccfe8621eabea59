// Text input, the progress page and the colour picker on a real OpenGL window: their colours and
// what they keep hidden, checked by pixels, and a picture of each for a person to look at.

#include "ColorNear.h"
#include "ColorSelector.h"
#include "EditType.h"
#include "GLTestWindow.h"
#include "InputSystem.h"
#include "ManualClock.h"
#include "ProgressDialog.h"
#include "TempDir.h"
#include "TextInputHarness.h"
#include "TouchKey.h"
#include "TouchKeyboard.h"
#include "WipeInput.h"
#include "keyboardLayouts.h"

#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace irr;
using video::SColor;

namespace {

// Recommended sizes of an 800 by 480 screen.
constexpr int buttonWidth = 78;
constexpr int buttonHeight = 31;

// Fixture for reading pixels back from one real 800 by 480 window. The window is shared by the
// whole suite, while the widgets and the application context are built anew for each test, so no
// boxes or settings carry over from one test to the next.
class TextInputGLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window = new GLTestWindow(800, 480); }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }
  void SetUp() override {
    // A fatal failure here skips the test body but TearDown still runs; it then resets pointers
    // that may be null, which is harmless.
    ASSERT_TRUE(window->ok());
    ui = std::make_unique<WidgetHarness>(window->device(), Skin::LIGHT);
    ASSERT_NE(ui->font, nullptr);
    app = std::make_unique<AppHarness>(*ui, buttonWidth, buttonHeight);
    app->context.dialogWidth = 235;
    background = ui->skin->getBackgroundColor();
  }
  void TearDown() override {
    // The harness was built on *ui, so it has to go before ui does.
    app.reset();
    ui.reset();
  }
  // Draws the GUI environment first and extra afterwards, so what extra renders lies over the edit
  // boxes and labels. Pixels are read only after this returns.
  void frame(const std::function<void()>& extra) {
    window->beginFrame(background);
    ui->env->drawAll();
    extra();
    window->endFrame();
  }
  void save(const char* name) { EXPECT_TRUE(window->save((std::filesystem::path(artefactDir()) / name).string())); }
  // The tests address the methods by index: 1 is the touch keyboard, 2 the numeric keypad and 3
  // the WipeInput passed in here. They cast with static_cast, so a change to this order must be
  // followed in them.
  std::unique_ptr<InputSystem> makeInputSystem() {
    std::vector<std::unique_ptr<IInput>> further;
    further.push_back(std::make_unique<WipeInput>(&app->context, SColor(255, 255, 255, 255), 10));
    auto input = std::make_unique<InputSystem>(&app->context, keyBoardDefs, "media/change.png", std::move(further),
                                               false);
    input->setColor(SColor(255, 200, 200, 200));
    return input;
  }
  // The input colour with its alpha limited to 200, over the screen.
  SColor backdrop() const { return SColor(255, 200, 200, 200).getInterpolated(background, 200.0f / 255.0f); }
  // Password mode is set before the tap that focuses the box, so the input system never meets the
  // focused box as plain text.
  gui::IGUIEditBox* focusedBox(s32 id, const wchar_t* text, bool password = false) {
    ui->env->addStaticText(id == INT_EDIT ? L"Altitude (ft):" : L"Waypoint name:", core::rect<s32>(250, 90, 550, 120));
    gui::IGUIEditBox* box = app->addEditBox(id, text, core::rect<s32>(250, 120, 550, 160));
    if (password) box->setPasswordBox(true);
    app->tap(box->getAbsolutePosition());
    return box;
  }

  static inline GLTestWindow* window = nullptr;
  std::unique_ptr<WidgetHarness> ui;
  std::unique_ptr<AppHarness> app;
  SColor background;
};

TEST_F(TextInputGLTest, PressedKeyIsDarkenedAndOutlined) {
  TouchKey key(&app->context, L'k', L'K', KEY_KEY_K, core::rect<s32>(100, 100, 200, 160), nullptr);
  SEvent::SMouseInput press{};
  press.Event = EMIE_LMOUSE_PRESSED_DOWN;
  press.X = 150;
  press.Y = 110;
  press.ButtonStates = EMBSM_LEFT;
  key.processMouseEvent(press);
  frame([&] { key.render(nullptr, true, SColor(200, 200, 100, 0)); });
  // The key covers x 100 to 200 and y 100 to 160. This point is well inside it, where the colour
  // is expected at three quarters: 200 becomes 150 and 100 becomes 75. The next two points lie one
  // pixel from the left and top edges, where the outline has three eighths: 75 and 37.
  EXPECT_TRUE(near(window->pixel(110, 150), SColor(255, 150, 75, 0))) << std::hex << window->pixel(110, 150).color;
  EXPECT_TRUE(near(window->pixel(101, 130), SColor(255, 75, 37, 0))) << std::hex << window->pixel(101, 130).color;
  EXPECT_TRUE(near(window->pixel(150, 101), SColor(255, 75, 37, 0))) << std::hex << window->pixel(150, 101).color;
}

TEST_F(TextInputGLTest, KeyboardShowsTheTextAboveTheKeysExceptAPassword) {
  const auto input = makeInputSystem();
  focusedBox(STRING_EDIT, L"Lake Consta");
  frame([&] { input->render(); });
  frame([&] { input->render(); });
  const auto& keyboard = static_cast<const TouchKeyboard&>(*input->getMethod(1));
  // Two pixels above the keys, inside the strip that holds the text. The password half of the test
  // reads the same spot.
  const s32 stripY = keyboard.getTopEdge() - 2;
  EXPECT_TRUE(near(window->pixel(3, stripY), backdrop())) << std::hex << window->pixel(3, stripY).color;
  save("keyboard-text.png");

  ui->env->clear();
  // Drops what the first box left in the queue, so that the password box starts with an empty one.
  app->hub.queue.clear();
  focusedBox(STRING_EDIT, L"secret", true);
  frame([&] { input->render(); });
  EXPECT_TRUE(near(window->pixel(3, stripY), background)) << std::hex << window->pixel(3, stripY).color;
}

TEST_F(TextInputGLTest, KeypadPictureWithItsSideStrips) {
  const auto input = makeInputSystem();
  focusedBox(INT_EDIT, L"1250");
  frame([&] { input->render(); });
  frame([&] { input->render(); });
  ASSERT_EQ(input->getCurrentMethodIndex(), 2u);
  // Side strips in the backdrop colour, 2 of 8 key units on each side.
  EXPECT_TRUE(near(window->pixel(20, 470), backdrop())) << std::hex << window->pixel(20, 470).color;
  // Mirrors the point above: both lie 20 pixels in from the edge of the 800 pixel wide screen.
  EXPECT_TRUE(near(window->pixel(780, 470), backdrop())) << std::hex << window->pixel(780, 470).color;
  save("keyboard-numeric.png");
}

TEST_F(TextInputGLTest, SwipeInputShowsTheTextExceptAPassword) {
  const auto input = makeInputSystem();
  focusedBox(STRING_EDIT, L"EDDM");
  frame([&] { input->render(); });
  // Two taps lead from the keyboard to method 3. The rectangle is asked for again each time
  // instead of being kept.
  app->tap(input->getChangeButton().getRectangle());
  app->tap(input->getChangeButton().getRectangle());
  ASSERT_EQ(input->getCurrentMethodIndex(), 3u);
  frame([&] { input->render(); });
  const auto& wipe = static_cast<const WipeInput&>(*input->getMethod(3));
  const core::rect<s32> enter = wipe.getEnterKey().getRectangle();
  // Just below the enter key's lower edge, one pixel in from its left side. With a password this
  // point must show the bare screen background.
  const core::vector2di textCorner(enter.UpperLeftCorner.X + 1, enter.LowerRightCorner.Y + 1);
  // The plain input colour is expected here, not the blend with the background that backdrop()
  // gives for the keyboard.
  EXPECT_TRUE(near(window->pixel(textCorner.X, textCorner.Y), SColor(255, 200, 200, 200)));
  save("swipe-input.png");

  ui->env->clear();
  focusedBox(STRING_EDIT, L"secret", true);
  frame([&] { input->render(); });
  EXPECT_TRUE(near(window->pixel(textCorner.X, textCorner.Y), background))
      << std::hex << window->pixel(textCorner.X, textCorner.Y).color;
}

class ProgressPageGLTest : public TextInputGLTest {
 protected:
  // The page draws and ends its frames itself.
  void page(ProgressDialog& dialog, double at, double progress) {
    clock.setSecs(at);
    // A fatal assertion in a helper leaves only the helper, so the calling test would go on
    // without a kept frame.
    ASSERT_FALSE(dialog.renderAll(L"Installing the terrain data of Central Europe: checking and rebuilding tiles",
                                  progress, true, true));
    window->keepFrame();
  }
  // Pixels in the square of the waiting image that are not black.
  int waitingPixels() const {
    // buttonHeight / 2 is 15 in integer division, so the square runs from 225 to 254 in y and 385
    // to 414 in x, 900 pixels in all.
    int n = 0;
    for (s32 y = 240 - buttonHeight / 2; y < 240 + buttonHeight / 2; ++y) {
      for (s32 x = 400 - buttonHeight / 2; x < 400 + buttonHeight / 2; ++x) n += near(window->pixel(x, y), 0) ? 0 : 1;
    }
    return n;
  }
  ManualClock clock{300.0};
};

TEST_F(ProgressPageGLTest, PictureWithBarEstimateAndCancel) {
  ProgressDialog dialog(&app->context);
  dialog.setGUIVisible(true);
  dialog.hideOtherGUI();
  // One page per second from 301 to 308, each adding 0.05, gives a steady rate for the estimate
  // and ends at 0.4.
  for (int second = 1; second <= 8; ++second) page(dialog, 300.0 + second, 0.05 * second);
  ASSERT_NE(dialog.getShownText().find(L"Remaining time (rough estimate):"), std::wstring::npos);
  EXPECT_GT(waitingPixels(), 20);
  // The bar is filled to 40 % from its left end.
  EXPECT_FALSE(near(window->pixel(200 + 40, 240 + buttonHeight + 7), 0));
  EXPECT_TRUE(near(window->pixel(5, 5), 0));
  save("progress-page.png");
  dialog.setGUIVisible(false);
  dialog.showOtherGUI();
}

TEST_F(ProgressPageGLTest, MissingWaitingImageLeavesTheCentreEmpty) {
  TempDir empty;
  HomePaths elsewhere(empty.path());
  // Media paths now resolve against an empty directory, so the waiting image cannot be found. This
  // must precede the dialog's construction.
  app->context.pathResolver = &elsewhere;
  ProgressDialog dialog(&app->context);
  page(dialog, 301.0, 0.3);
  EXPECT_EQ(waitingPixels(), 0);
  // elsewhere is a local and dies with this test, while the context lives until TearDown, so the
  // pointer must not be left on it.
  app->context.pathResolver = &app->paths;
}

TEST_F(TextInputGLTest, ColourPickerShowsTransparencyOverTheChecks) {
  video::ITexture* checks = window->driver()->getTexture(app->context.getPath("media/alpha_back.png").c_str());
  ASSERT_NE(checks, nullptr);
  ColorSelector picker(&app->context, checks, SColor(255, 255, 255, 255), true);
  // Alpha 128 is about half, so the checks behind the preview contribute as much as the colour
  // itself.
  picker.setColor(SColor(128, 230, 40, 20));
  picker.select(true);
  frame([&] { picker.render(); });
  frame([&] { picker.render(); });
  const core::rect<s32> preview = picker.getPreviewRect();
  // The two samples share a row and lie 8 pixels apart, so that they fall on different checks. If
  // transparency were ignored they would be equal.
  const SColor a = window->pixel(preview.UpperLeftCorner.X + 4, preview.UpperLeftCorner.Y + 4);
  const SColor b = window->pixel(preview.UpperLeftCorner.X + 12, preview.UpperLeftCorner.Y + 4);
  EXPECT_FALSE(near(a, b, 10)) << std::hex << a.color << " " << b.color;
  // Over a grey check of value g, red is about 115 + g/2 and green about 20 + g/2, so red leads on
  // light and dark checks alike.
  EXPECT_GT(a.getRed(), a.getGreen());
  save("colour-picker.png");
}

}  // namespace
