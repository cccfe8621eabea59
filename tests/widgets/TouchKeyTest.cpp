// The on-screen key: where a pointer counts as on it, what it reports to its owner, and when a
// held key asks to repeat.

#include "ManualClock.h"
#include "TextInputHarness.h"
#include "TouchKey.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace irr;

namespace {

SEvent::SMouseInput pointer(EMOUSE_INPUT_EVENT kind, s32 x, s32 y, bool leftHeld) {
  SEvent::SMouseInput mouse{};
  mouse.Event = kind;
  mouse.X = x;
  mouse.Y = y;
  mouse.ButtonStates = leftHeld ? EMBSM_LEFT : 0;
  return mouse;
}

class TouchKeyTest : public AppTest {
 protected:
  TouchKey makeKey() { return TouchKey(&app->context, L'1', L'!', KEY_KEY_1, core::rect<s32>(100, 100, 200, 150), nullptr); }
};

TEST_F(TouchKeyTest, StartsReleasedWithItsNormalCharacter) {
  const TouchKey key = makeKey();
  EXPECT_FALSE(key.getEvent().PressedDown);
  EXPECT_EQ(key.getEvent().Char, L'1');
  EXPECT_EQ(key.getEvent().Key, KEY_KEY_1);
  EXPECT_FALSE(key.getEvent().Shift);
  EXPECT_FALSE(key.getEvent().Control);
  EXPECT_FALSE(key.mousePressedDownOutside());
}

TEST_F(TouchKeyTest, RightAndBottomEdgesLieOutside) {
  struct Case {
    s32 x, y;
    bool inside;
  };
  for (const Case& c : {Case{100, 100, true}, Case{199, 149, true}, Case{200, 120, false}, Case{150, 150, false},
                        Case{99, 120, false}, Case{150, 99, false}}) {
    TouchKey key = makeKey();
    bool inside = !c.inside;
    EXPECT_EQ(key.processMouseEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, c.x, c.y, true), &inside), c.inside)
        << c.x << "," << c.y;
    EXPECT_EQ(inside, c.inside) << c.x << "," << c.y;
    EXPECT_EQ(key.getEvent().PressedDown, c.inside) << c.x << "," << c.y;
  }
}

TEST_F(TouchKeyTest, TapReportsPressAndRelease) {
  TouchKey key = makeKey();
  EXPECT_TRUE(key.processMouseEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 150, 120, true)));
  EXPECT_TRUE(key.getEvent().PressedDown);
  EXPECT_FALSE(key.processMouseEvent(pointer(EMIE_MOUSE_MOVED, 160, 120, true)));
  EXPECT_TRUE(key.getEvent().PressedDown);
  EXPECT_TRUE(key.processMouseEvent(pointer(EMIE_LMOUSE_LEFT_UP, 160, 120, false)));
  EXPECT_FALSE(key.getEvent().PressedDown);
}

TEST_F(TouchKeyTest, SlidingOffReleasesOnceAndRemembersTheHeldButton) {
  TouchKey key = makeKey();
  key.processMouseEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 150, 120, true));
  EXPECT_TRUE(key.processMouseEvent(pointer(EMIE_MOUSE_MOVED, 250, 120, true)));
  EXPECT_FALSE(key.getEvent().PressedDown);
  EXPECT_TRUE(key.mousePressedDownOutside());
  EXPECT_FALSE(key.processMouseEvent(pointer(EMIE_MOUSE_MOVED, 260, 120, true)));
  // Lifted elsewhere: nothing more to report, and the button is no longer held.
  EXPECT_FALSE(key.processMouseEvent(pointer(EMIE_LMOUSE_LEFT_UP, 260, 120, false)));
  EXPECT_FALSE(key.mousePressedDownOutside());
}

TEST_F(TouchKeyTest, ReleaseInsideAndResetClearTheOutsideFlag) {
  TouchKey key = makeKey();
  key.processMouseEvent(pointer(EMIE_MOUSE_MOVED, 250, 120, true));
  ASSERT_TRUE(key.mousePressedDownOutside());
  key.processMouseEvent(pointer(EMIE_LMOUSE_LEFT_UP, 150, 120, false));
  EXPECT_FALSE(key.mousePressedDownOutside());

  key.processMouseEvent(pointer(EMIE_MOUSE_MOVED, 250, 120, true));
  key.processMouseEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 150, 120, true));
  key.reset();
  EXPECT_FALSE(key.mousePressedDownOutside());
  EXPECT_FALSE(key.getEvent().PressedDown);
}

TEST_F(TouchKeyTest, ShiftSwapsTheCharacter) {
  TouchKey key = makeKey();
  key.setShiftPressed(true);
  EXPECT_EQ(key.getEvent().Char, L'!');
  EXPECT_TRUE(key.getEvent().Shift);
  key.setShiftPressed(false);
  EXPECT_EQ(key.getEvent().Char, L'1');
  EXPECT_FALSE(key.getEvent().Shift);
}

// The loop reads the input at the clock's time, as each of its passes does before it draws.
void readInputAt(ManualClock& clock, double secs) {
  clock.setSecs(secs);
  markFrameInput();
}

// Drawn every 10 ms while held: repeats at about 0.76, 1.17, 1.38 and 1.49 s, then every 0.1 s.
TEST_F(TouchKeyTest, HeldKeyRepeatsFasterAndFaster) {
  ManualClock clock(10.0);
  TouchKey key = makeKey();
  readInputAt(clock, 10.0);
  key.processMouseEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 150, 120, true));
  std::vector<double> repeats;
  for (int frame = 1; frame <= 195; ++frame) {
    readInputAt(clock, 10.0 + frame * 0.01);
    if (key.render(app->context.getFlexibleFont(), true, video::SColor(255, 200, 200, 200))) {
      repeats.push_back(frame * 0.01);
    }
  }
  const std::vector<double> slowing = {0.77, 1.17, 1.38, 1.49};
  ASSERT_GE(repeats.size(), 8u);
  for (std::size_t i = 0; i < slowing.size(); ++i) EXPECT_NEAR(repeats[i], slowing[i], 0.0101) << i;
  // Then every 0.1 s, as near as frames 10 ms apart allow.
  for (std::size_t i = slowing.size(); i < repeats.size(); ++i) {
    EXPECT_NEAR(repeats[i] - repeats[i - 1], 0.105, 0.0051) << i;
  }
  key.processMouseEvent(pointer(EMIE_LMOUSE_LEFT_UP, 150, 120, false));
  readInputAt(clock, 15.0);
  EXPECT_FALSE(key.render(app->context.getFlexibleFont(), true, video::SColor(255, 200, 200, 200)));
}

TEST_F(TouchKeyTest, PressStartsTheRepeatTimingAfresh) {
  ManualClock clock(10.0);
  TouchKey key = makeKey();
  readInputAt(clock, 10.0);
  key.processMouseEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 150, 120, true));
  readInputAt(clock, 12.0);
  EXPECT_TRUE(key.render(nullptr, false, video::SColor(0)));
  key.processMouseEvent(pointer(EMIE_LMOUSE_LEFT_UP, 150, 120, false));
  key.processMouseEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 150, 120, true));
  readInputAt(clock, 12.5);
  EXPECT_FALSE(key.render(nullptr, false, video::SColor(0)));
  readInputAt(clock, 13.0);
  EXPECT_TRUE(key.render(nullptr, false, video::SColor(0)));
}

// On a slow machine the frame that read a tap's press draws for seconds; its release comes with the
// next frame's input. The key was held for no time the loop saw: it types once, without a repeat.
TEST_F(TouchKeyTest, ASlowFrameAfterThePressRepeatsNothing) {
  ManualClock clock(10.0);
  TouchKey key = makeKey();
  readInputAt(clock, 10.0);
  key.processMouseEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 150, 120, true));
  clock.setSecs(12.0);
  EXPECT_FALSE(key.render(nullptr, false, video::SColor(0))) << "drawn two seconds after the press was read";
  readInputAt(clock, 12.1);
  key.processMouseEvent(pointer(EMIE_LMOUSE_LEFT_UP, 150, 120, false));
  EXPECT_FALSE(key.render(nullptr, false, video::SColor(0)));
}

}  // namespace
