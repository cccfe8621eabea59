// The swipe input: its keys and strip, turning the last character by sliding, and what it lets
// through to the GUI.

#include "EditType.h"
#include "TextInputHarness.h"
#include "WipeInput.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace irr;

namespace {

// Keys 200 by 200 pixels in the top-right corner of a 1280 by 800 screen, so the strip below them is
// 600 pixels high.
class WipeInputTest : public AppTest {
 protected:
  WipeInputTest() : AppTest(160, 160) {}
  void SetUp() override {
    AppTest::SetUp();
    // The input works on the app's context, so AppTest::SetUp has to come first. The receiver
    // refers to the input and the hub gets a plain pointer to the receiver, which fixes the order
    // of the steps here.
    wipe = std::make_unique<WipeInput>(&app->context, video::SColor(255, 255, 255, 255), 10);
    receiver = std::make_unique<MethodReceiver>(*wipe);
    app->hub.addSubEventReceiver(receiver.get());
  }
  void TearDown() override {
    // Taken down in the reverse order: the hub lets go of the receiver before it is destroyed, the
    // receiver goes before the input it refers to, and the app comes last.
    app->hub.removeSubEventReceiver(receiver.get());
    receiver.reset();
    wipe.reset();
    AppTest::TearDown();
  }
  // Adds an edit box, focuses it and sends the End key, so that the cursor stands behind the last
  // character, the one that swipes and the backspace key work on.
  gui::IGUIEditBox* focusedBox(s32 id, const wchar_t* text) {
    gui::IGUIEditBox* editBox = app->addEditBox(id, text, core::rect<s32>(100, 100, 600, 140));
    ui->env->setFocus(editBox);
    app->key(KEY_END, 0);
    return editBox;
  }
  // Touches the strip at y = 500 and slides to the given height.
  void swipe(s32 toY, bool lift = true) {
    // x = 1180 is the middle of the strip and y = 500 is well inside its 200 to 800. With lift
    // false the finger stays down, and the test has to release it itself.
    app->press(1180, 500);
    app->drag(1180, toY);
    if (lift) app->release(1180, toY);
  }
  static std::wstring text(gui::IGUIEditBox* editBox) { return editBox->getText(); }

  std::unique_ptr<WipeInput> wipe;
  std::unique_ptr<MethodReceiver> receiver;
};

TEST_F(WipeInputTest, KeysAndStripInTheTopRightCorner) {
  // The three keys run from right to left, each 200 wide, and the strip continues the column of
  // the first one down to the screen's lower edge.
  EXPECT_EQ(wipe->getNewCharacterKey().getRectangle(), core::rect<s32>(1080, 0, 1280, 200));
  EXPECT_EQ(wipe->getBackspaceKey().getRectangle(), core::rect<s32>(880, 0, 1080, 200));
  EXPECT_EQ(wipe->getEnterKey().getRectangle(), core::rect<s32>(680, 0, 880, 200));
  EXPECT_EQ(wipe->getStrip(), core::rect<s32>(1080, 200, 1280, 800));
  EXPECT_EQ(wipe->getBackspaceKey().getEvent().Key, KEY_BACK);
  EXPECT_EQ(wipe->getEnterKey().getEvent().Key, KEY_RETURN);
  for (const TouchKey* key : {&wipe->getNewCharacterKey(), &wipe->getBackspaceKey(), &wipe->getEnterKey()}) {
    EXPECT_NE(key->getOverrideTexture(), nullptr);
  }
  for (const int id : {-1, -2, -3, -4, -5, -6, -7, 0}) {
    // Holds for exactly four of the ids, and the others, 0 included, must give false. The id is
    // printed with a failure, since the loop hides which one it was.
    EXPECT_EQ(wipe->isPreferredInput(id), id == -1 || id == -2 || id == -3 || id == -6) << id;
  }
}

TEST_F(WipeInputTest, SlidingUpTurnsTheLastCharacterOn) {
  gui::IGUIEditBox* editBox = focusedBox(STRING_EDIT, L"ABC");
  // A step is 60 pixels, so 130 are 2.17 steps, and with half a step added 2.67. From C at index 2
  // that gives 4.67, whose whole part 4 is E.
  swipe(370, false);  // 130 pixels up: 2 + 2.67 steps
  EXPECT_EQ(text(editBox), L"ABE");
  EXPECT_NEAR(wipe->getBrightness(), 1.0f / 3.0f, 0.01f);
  app->release(1180, 370);
  // Lifting the finger brings full brightness back, whatever part of a step the slide ended on.
  EXPECT_EQ(wipe->getBrightness(), 1.0f);
}

TEST_F(WipeInputTest, SlidingDownFromTheFirstCharacterWrapsAfterOneAndAHalfSteps) {
  gui::IGUIEditBox* editBox = focusedBox(STRING_EDIT, L"A");
  app->press(1180, 500);
  // 88 pixels down are 1.47 steps and still leave the A; the 92 below are 1.53, past one and a
  // half, and wrap round to the 9 at the end of the set.
  app->drag(1180, 588);
  EXPECT_EQ(text(editBox), L"A");
  app->drag(1180, 592);
  EXPECT_EQ(text(editBox), L"9");
  app->release(1180, 592);
}

TEST_F(WipeInputTest, StartsFromTheCapitalOfTheLastCharacter) {
  struct Case {
    const wchar_t* before;
    const wchar_t* after;
  };
  // One step up (60 pixels) from X, from A for a character outside the set and for an empty text.
  for (const Case& c : {Case{L"ax", L"aY"}, Case{L"a-", L"aB"}, Case{L"", L"B"}}) {
    gui::IGUIEditBox* editBox = focusedBox(STRING_EDIT, c.before);
    swipe(440);
    EXPECT_EQ(text(editBox), c.after);
  }
}

TEST_F(WipeInputTest, NumberBoxesTurnThroughDigits) {
  // Only the last character turns, so the 1 stays. The sets of number boxes go on after the 9:
  // with a minus for whole numbers and with a point for decimals.
  gui::IGUIEditBox* integer = focusedBox(INT_EDIT, L"19");
  swipe(440);
  EXPECT_EQ(text(integer), L"1-");
  gui::IGUIEditBox* decimal = focusedBox(DOUBLE_EDIT, L"9");
  swipe(440);
  EXPECT_EQ(text(decimal), L".");
}

TEST_F(WipeInputTest, NewCharacterKeyAppendsAnAToTurn) {
  gui::IGUIEditBox* plain = focusedBox(STRING_EDIT, L"K");
  app->tap(wipe->getNewCharacterKey().getRectangle());
  EXPECT_EQ(text(plain), L"KA");
  // 120 pixels up take the new A to C and leave the K before it alone.
  swipe(380);  // two steps
  EXPECT_EQ(text(plain), L"KC");
}

TEST_F(WipeInputTest, KeysWorkTheFocusedBox) {
  gui::IGUIEditBox* plain = focusedBox(STRING_EDIT, L"KL");
  app->tap(wipe->getBackspaceKey().getRectangle());
  EXPECT_EQ(text(plain), L"K");
  app->tap(wipe->getEnterKey().getRectangle());
  // The Enter key does not change the text; it shows as the edit box's own event in the hub's
  // queue.
  ASSERT_EQ(app->hub.queuedGUIEvents(gui::EGET_EDITBOX_ENTER).size(), 1u);
}

TEST_F(WipeInputTest, TapInTheStripIsUsedUpAndChangesNothing) {
  gui::IGUIEditBox* plain = focusedBox(STRING_EDIT, L"Q");
  // Empties the queue of whatever adding and focusing the box has put there, so that the check
  // below sees the tap's events only.
  app->hub.queue.clear();
  app->tap(1180, 500);
  EXPECT_EQ(text(plain), L"Q");
  EXPECT_TRUE(app->hub.queue.empty());
  // (600, 500) is left of the strip and below the keys, so the input lets the tap through: one
  // event for the press and one for the release.
  app->tap(600, 500);
  const auto pointerEvents = std::count_if(app->hub.queue.begin(), app->hub.queue.end(), [](const SEvent& e) {
    return e.EventType == EET_MOUSE_INPUT_EVENT;
  });
  EXPECT_EQ(pointerEvents, 2);
}

TEST_F(WipeInputTest, KeyPressedWhileHeldOutsidePostsOnlyItsRelease) {
  focusedBox(STRING_EDIT, L"Q");
  KeyRecorder keys;
  app->hub.addSubEventReceiver(&keys);
  // The pointer counts as held from here on, so the press that follows on the key is not a fresh
  // touch and posts no key event.
  app->drag(500, 500);  // held outside every key
  const core::rect<s32> back = wipe->getBackspaceKey().getRectangle();
  app->press(back.getCenter().X, back.getCenter().Y);
  EXPECT_TRUE(keys.keys.empty());
  app->release(back.getCenter().X, back.getCenter().Y);
  ASSERT_EQ(keys.keys.size(), 1u);
  EXPECT_EQ(keys.keys[0].Key, KEY_BACK);
  // The single recorded event is the key going up, with no key going down before it.
  EXPECT_FALSE(keys.keys[0].PressedDown);
  app->hub.removeSubEventReceiver(&keys);
}

}  // namespace
