// The text input system: which method shows for which edit box and when, the change button,
// number filters, selection after a tap, Enter, and the input colour.

#include "EditType.h"
#include "IniFile.h"
#include "InputSystem.h"
#include "InvalidDoubleDetector.h"
#include "InvalidIntDetector.h"
#include "KeyInput.h"
#include "ManualClock.h"
#include "TextInputHarness.h"
#include "TouchKeyboard.h"
#include "keyboardLayouts.h"

#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <string>

using namespace irr;

namespace {

// The detector carries state from one character to the next, so it is reset first and then fed in
// typing order, including the characters it refuses.
std::string filtered(IInvalidCharDetector& detector, const std::string& typed) {
  detector.reset();
  std::string kept;
  for (const char c : typed) {
    if (detector.nextChar(c)) kept += c;
  }
  return kept;
}

// A minus counts as leading only as the very first character typed: in "a-5" the refused letter
// already uses up that place, so "5" is left.
TEST(InvalidCharDetectorTest, IntegerKeepsDigitsAndALeadingMinus) {
  InvalidIntDetector detector;
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The last literal is split because a hex escape would otherwise take in the digit 4. Its two
  // bytes form one UTF-8 letter, and both are dropped.
  for (const Case& c : {Case{"a-5", "5"}, Case{"-12", "-12"}, Case{"1-2", "12"}, Case{"12a.5", "125"},
                        Case{"--3", "-3"}, Case{"+7e3", "73"}, Case{"", ""}, Case{"\xc3\xa9" "4", "4"}}) {
    EXPECT_EQ(filtered(detector, c.typed), c.kept) << c.typed;
  }
}

// Unlike the integer detector, this one still takes a minus after refused characters, so "a-5"
// gives "-5". A kept point ends that chance: ".-5" gives ".5".
TEST(InvalidCharDetectorTest, DecimalKeepsOnePointAndALeadingMinus) {
  InvalidDoubleDetector detector;
  struct Case {
    const char* typed;
    const char* kept;
  };
  for (const Case& c : {Case{"a-5", "-5"}, Case{"1.2.3", "1.23"}, Case{"-.5", "-.5"}, Case{"12a.5", "12.5"},
                        Case{".-5", ".5"}, Case{"1,5", "15"}, Case{"+1e5", "15"}, Case{"5-", "5"},
                        Case{"\xc2\xbd" "1", "1"}}) {
    EXPECT_EQ(filtered(detector, c.typed), c.kept) << c.typed;
  }
}

// Records what the text input system does with it; prefers the kinds the swipe input prefers.
class RecordingInput : public IInput {
 public:
  void render() override { ++renders; }
  bool processEvent(const SEvent&) override { return true; }
  void OnSelect() override { ++selects; }
  void setColor(video::SColor c) override { color = c; }
  void OnDeSelect() override { ++deselects; }
  // Multi-line boxes are left out on purpose of the test that expects the system to fall back to
  // another method for them.
  bool isPreferredInput(int id) override {
    return id == INT_EDIT || id == DOUBLE_EDIT || id == STRING_EDIT || id == DESTINATION_EDIT;
  }
  int renders = 0;
  int selects = 0;
  int deselects = 0;
  // Starts as zero, so the white set while the system is constructed can be told from no call at
  // all.
  video::SColor color{0};
};

class InputSystemTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    auto further = std::make_unique<RecordingInput>();
    // Ownership moves into the input system below, so this pointer is valid only as long as that
    // system lives.
    recording = further.get();
    std::vector<std::unique_ptr<IInput>> methods;
    methods.push_back(std::move(further));
    input = std::make_unique<InputSystem>(&app->context, makeDefaultKeyboardLayouts(), "media/change.png",
                                          std::move(methods), false);
  }
  void TearDown() override {
    // The input system uses the app's context and is registered with its event hub, so it has to
    // go before the app is torn down.
    input.reset();
    AppTest::TearDown();
  }
  // A box above the keyboards, tapped at its left end.
  gui::IGUIEditBox* box(s32 id, const wchar_t* text, s32 y = 100) {
    return app->addEditBox(id, text, core::rect<s32>(400, y, 800, y + 40));
  }
  void tapLeftEnd(gui::IGUIEditBox* editBox) {
    const core::rect<s32>& r = editBox->getAbsolutePosition();
    // Two pixels from the left edge puts the cursor before the first character, which the cursor
    // tests rely on.
    app->tap(r.UpperLeftCorner.X + 2, r.getCenter().Y);
  }
  std::wstring text(gui::IGUIEditBox* editBox) const { return editBox->getText(); }
  // The unchecked cast relies on method 2 being a touch keyboard, as the test of the method order
  // confirms.
  TouchKeyboard& keypad() { return static_cast<TouchKeyboard&>(*input->getMethod(2)); }
  void tapKey(TouchKeyboard& keyboard, std::size_t row, std::size_t column) {
    app->tap(keyboard.getKeys()[row][column]->getRectangle());
  }

  std::unique_ptr<InputSystem> input;
  RecordingInput* recording = nullptr;
};

// The built-in methods come first, the platform keyboard at 0 and the touch keyboards at 1 and 2;
// methods passed to the constructor follow from 3. Other tests use these indices as plain numbers.
TEST_F(InputSystemTest, MethodsInOrderWithTheFirstKeyboardCurrent) {
  ASSERT_EQ(input->getMethodCount(), 4u);
  EXPECT_NE(dynamic_cast<KeyInput*>(input->getMethod(0)), nullptr);
  EXPECT_NE(dynamic_cast<TouchKeyboard*>(input->getMethod(1)), nullptr);
  EXPECT_NE(dynamic_cast<TouchKeyboard*>(input->getMethod(2)), nullptr);
  EXPECT_EQ(input->getMethod(3), recording);
  EXPECT_EQ(input->getCurrentMethodIndex(), 1u);
  EXPECT_FALSE(input->isShown());
  EXPECT_EQ(input->getChangeButton().getRectangle(), core::rect<s32>(0, 0, 240, 60));
  EXPECT_NE(input->getChangeButton().getOverrideTexture(), nullptr);
  EXPECT_EQ(input->getChangeButton().getEvent().Key, KEY_TAB);
  EXPECT_EQ(recording->color, video::SColor(255, 255, 255, 255));
}

TEST_F(InputSystemTest, RegistersWithTheEventHubForItsLifetime) {
  ASSERT_EQ(app->hub.subReceivers.size(), 1u);
  EXPECT_EQ(app->hub.subReceivers[0], input.get());
  // Destroying the system has to remove it from the hub, which would otherwise keep a dangling
  // pointer.
  input.reset();
  EXPECT_TRUE(app->hub.subReceivers.empty());
}

TEST_F(InputSystemTest, MethodOpensOnlyAfterTheFingerIsLifted) {
  gui::IGUIEditBox* plain = box(STRING_EDIT, L"");
  app->press(500, 120);
  // A render with the finger still down must not open anything; the next one after the release
  // does.
  input->render();
  EXPECT_FALSE(input->isShown());
  app->release(500, 120);
  input->render();
  EXPECT_TRUE(input->isShown());
  EXPECT_EQ(input->getCurrentMethodIndex(), 1u);
  EXPECT_EQ(ui->env->getFocus(), plain);
}

TEST_F(InputSystemTest, NoMethodForNoInputOrHiddenBoxes) {
  gui::IGUIEditBox* none = box(NO_EDIT, L"");
  ui->env->setFocus(none);
  input->render();
  EXPECT_FALSE(input->isShown());

  gui::IGUIWindow* window = ui->env->addWindow(core::rect<s32>(0, 200, 600, 400), false, L"W");
  gui::IGUIEditBox* inner = app->addEditBox(STRING_EDIT, L"", core::rect<s32>(10, 40, 300, 80), window);
  ui->env->setFocus(inner);
  // The box's own visible flag stays set, so its ancestors have to be checked too. Showing the
  // window again is enough to open the method, with no new call to set the focus.
  window->setVisible(false);
  input->render();
  EXPECT_FALSE(input->isShown());
  window->setVisible(true);
  input->render();
  EXPECT_TRUE(input->isShown());
}

TEST_F(InputSystemTest, NumberBoxesFilterWhatIsTyped) {
  gui::IGUIEditBox* integer = box(INT_EDIT, L"", 100);
  gui::IGUIEditBox* decimal = box(DOUBLE_EDIT, L"", 200);
  gui::IGUIEditBox* plain = box(STRING_EDIT, L"", 300);
  // The same text goes to all three boxes, so the differences come from the box ids alone. Nothing
  // is rendered, so the filters work without a shown method.
  for (gui::IGUIEditBox* editBox : {integer, decimal, plain}) {
    ui->env->setFocus(editBox);
    app->type(L"12a.5");
  }
  EXPECT_EQ(text(integer), L"125");
  EXPECT_EQ(text(decimal), L"12.5");
  EXPECT_EQ(text(plain), L"12a.5");
}

TEST_F(InputSystemTest, KeypadTapsReachTheFocusedBox) {
  gui::IGUIEditBox* integer = box(INT_EDIT, L"");
  tapLeftEnd(integer);
  input->render();
  // The key positions below belong to the keypad's layout, so the test stops here if another
  // method opened.
  ASSERT_EQ(input->getCurrentMethodIndex(), 2u);
  tapKey(keypad(), 2, 0);  // 1
  tapKey(keypad(), 2, 1);  // 2
  tapKey(keypad(), 1, 3);  // - (not after digits)
  tapKey(keypad(), 3, 1);  // 0
  EXPECT_EQ(text(integer), L"120");
  // Taps on the keypad never reach the GUI below it.
  EXPECT_TRUE(app->hub.queuedGUIEvents(gui::EGET_ELEMENT_FOCUS_LOST).empty());
  EXPECT_EQ(ui->env->getFocus(), integer);
}

TEST_F(InputSystemTest, TappedNumberBoxIsSelectedAQuarterSecondLater) {
  // The clock is under the test's control from before the tap, so the waiting time does not depend
  // on how fast the test runs.
  ManualClock clock(50.0);
  gui::IGUIEditBox* integer = box(INT_EDIT, L"42");
  tapLeftEnd(integer);
  input->render();
  // Only 0.2 s after the tap, so nothing is selected yet; 50.26 is past the quarter second, and
  // the 7 then replaces the whole "42".
  clock.setSecs(50.2);
  input->render();
  clock.setSecs(50.26);
  input->render();
  app->type(L"7");
  EXPECT_EQ(text(integer), L"7");
}

TEST_F(InputSystemTest, TappedTextBoxGetsTheCursorAtTheEnd) {
  ManualClock clock(50.0);
  gui::IGUIEditBox* plain = box(STRING_EDIT, L"abc");
  tapLeftEnd(plain);
  input->render();
  // At 0.3 s the delay is over. A text box gets its cursor moved to the end instead of a
  // selection, so the d is appended and "abc" survives.
  clock.setSecs(50.3);
  input->render();
  app->type(L"d");
  EXPECT_EQ(text(plain), L"abcd");
}

TEST_F(InputSystemTest, WithoutTheMarkingTheCursorStaysWhereTapped) {
  ManualClock clock(50.0);
  gui::IGUIEditBox* plain = box(STRING_EDIT, L"abc");
  tapLeftEnd(plain);
  input->render();
  // At 0.2 s the delay is still running, so the cursor is where the tap put it and the d lands in
  // front.
  clock.setSecs(50.2);
  input->render();
  app->type(L"d");
  EXPECT_EQ(text(plain), L"dabc");
}

TEST_F(InputSystemTest, EnterEndsEditingExceptInMultiLineAndTerminalBoxes) {
  for (const s32 id : {MULTILINE_STRING_EDIT, TERMINAL_EDIT}) {
    gui::IGUIEditBox* keeps = box(id, L"");
    // Both boxes of the loop lie at the same place, so the focus is set directly; a tap could
    // reach the wrong one.
    ui->env->setFocus(keeps);
    input->render();
    app->key(KEY_RETURN, L'\r');
    input->render();
    EXPECT_EQ(ui->env->getFocus(), keeps) << id;
    EXPECT_TRUE(input->isShown()) << id;
  }
  gui::IGUIEditBox* ends = box(STRING_EDIT, L"", 300);
  ui->env->setFocus(ends);
  input->render();
  // The recording method is not the current one here, so closing the shown method must not
  // deselect it.
  const int deselectsBefore = recording->deselects;
  app->key(KEY_RETURN, L'\r');
  // The focus goes with the key itself, while the method disappears with the next render.
  EXPECT_EQ(ui->env->getFocus(), nullptr);
  input->render();
  EXPECT_FALSE(input->isShown());
  EXPECT_EQ(recording->deselects, deselectsBefore);
}

TEST_F(InputSystemTest, ShownMethodStaysWhenTheFocusMovesStraightOn) {
  gui::IGUIEditBox* plain = box(STRING_EDIT, L"", 100);
  gui::IGUIEditBox* integer = box(INT_EDIT, L"", 200);
  tapLeftEnd(plain);
  input->render();
  EXPECT_EQ(input->getCurrentMethodIndex(), 1u);
  tapLeftEnd(integer);
  input->render();
  EXPECT_EQ(ui->env->getFocus(), integer);
  // The keypad would suit an integer box, but a method that is already shown is not exchanged when
  // the focus moves from box to box.
  EXPECT_EQ(input->getCurrentMethodIndex(), 1u);
  app->key(KEY_RETURN, L'\r');
  // This render sees no focused box and hides the keyboard, so the next tap opens a method afresh
  // and picks the keypad.
  input->render();
  tapLeftEnd(integer);
  input->render();
  EXPECT_EQ(input->getCurrentMethodIndex(), 2u);
}

TEST_F(InputSystemTest, ChangeButtonCyclesThroughEveryMethod) {
  box(STRING_EDIT, L"");
  tapLeftEnd(static_cast<gui::IGUIEditBox*>(ui->env->getRootGUIElement()->getElementFromId(STRING_EDIT, true)));
  input->render();
  std::vector<std::size_t> order;
  for (int tap = 0; tap < 4; ++tap) {
    app->tap(input->getChangeButton().getRectangle());
    // Read before the render, so the switch has to happen within the tap. From 1 the index goes up
    // by one and wraps from 3 to 0.
    order.push_back(input->getCurrentMethodIndex());
    input->render();
  }
  EXPECT_EQ(order, std::vector<std::size_t>({2, 3, 0, 1}));
  // The second tap reaches the recording method and the third leaves it, with one render between
  // them.
  EXPECT_EQ(recording->selects, 1);
  EXPECT_EQ(recording->deselects, 1);
  EXPECT_EQ(recording->renders, 1);
  // The taps on the change button never reached the GUI.
  EXPECT_TRUE(app->hub.queuedGUIEvents(gui::EGET_ELEMENT_FOCUS_LOST).empty());
}

TEST_F(InputSystemTest, ChosenFurtherMethodServesEveryKindItPrefers) {
  gui::IGUIEditBox* plain = box(STRING_EDIT, L"", 100);
  gui::IGUIEditBox* integer = box(INT_EDIT, L"", 200);
  gui::IGUIEditBox* multi = box(MULTILINE_STRING_EDIT, L"", 300);
  tapLeftEnd(plain);
  input->render();
  app->tap(input->getChangeButton().getRectangle());
  app->tap(input->getChangeButton().getRectangle());
  ASSERT_EQ(input->getCurrentMethodIndex(), 3u);
  app->key(KEY_RETURN, L'\r');
  input->render();
  tapLeftEnd(integer);
  input->render();
  // Without the earlier choice the keypad, 2, would open for this box; the chosen method prefers
  // integers too and so stays.
  EXPECT_EQ(input->getCurrentMethodIndex(), 3u);
  app->key(KEY_RETURN, L'\r');
  input->render();
  tapLeftEnd(multi);
  input->render();
  // The recording method does not prefer multi-line boxes, so the first touch keyboard takes over.
  EXPECT_EQ(input->getCurrentMethodIndex(), 1u);
}

TEST_F(InputSystemTest, PreferredPlatformInputBecomesCurrent) {
  input->setPlatformDependentInputPreferred(true);
  EXPECT_TRUE(input->isPlatformDependentInputPreferred());
  // The setting takes effect at once, with no render or focused box needed.
  EXPECT_EQ(input->getCurrentMethodIndex(), 0u);
  gui::IGUIEditBox* integer = box(INT_EDIT, L"");
  tapLeftEnd(integer);
  input->render();
  EXPECT_EQ(input->getCurrentMethodIndex(), 0u);
  // The platform keyboard lets a tap where the keypad would be through to the GUI.
  app->tap(400, 700);
  EXPECT_NE(ui->env->getFocus(), integer);
}

TEST_F(InputSystemTest, ColourComesFromTheSettingsWithMissingPartsAsZero) {
  IniFile settings;
  // Empty settings replace the white from the constructor by zeros, so a missing part does not
  // keep its former value.
  input->loadInputSettingsFromIni(settings);
  EXPECT_EQ(input->getColor(), video::SColor(0, 0, 0, 0));
  EXPECT_EQ(recording->color, video::SColor(0, 0, 0, 0));
  settings.setFromString("inputColor.A = 255\ninputColor.B = 200\ninputColor.G = 200\ninputColor.R = 200\n");
  input->loadInputSettingsFromIni(settings);
  EXPECT_EQ(input->getColor(), video::SColor(255, 200, 200, 200));
  settings.setFromString("inputColor.R = 300\ninputColor.G = green\n[other]\ninputColor.B = 9\n");
  input->loadInputSettingsFromIni(settings);
  // 300 wraps to 300 - 256 = 44 and the word reads as 0. Alpha and blue are still held in the
  // settings from the text before, and the blue in the other section is ignored.
  EXPECT_EQ(input->getColor(), video::SColor(255, 44, 0, 200));
}

TEST_F(InputSystemTest, MissingChangeButtonImageLeavesAWorkingButton) {
  std::vector<std::unique_ptr<IInput>> none;
  // The assignment destroys the former system together with the recording method, so recording
  // must not be used from here on.
  input = std::make_unique<InputSystem>(&app->context, makeDefaultKeyboardLayouts(), "media/no-such.png",
                                        std::move(none), false);
  EXPECT_EQ(input->getChangeButton().getOverrideTexture(), nullptr);
  box(STRING_EDIT, L"");
  ui->env->setFocus(ui->env->getRootGUIElement()->getElementFromId(STRING_EDIT, true));
  input->render();
  app->tap(input->getChangeButton().getRectangle());
  // One tap still moves on from 1 to 2, so the button works without its texture.
  EXPECT_EQ(input->getCurrentMethodIndex(), 2u);
}

}  // namespace
