// The on-screen keyboard: its layout on the screen, shift, key repeat, and which pointer events it
// keeps from the GUI below.

#include "EditType.h"
#include "ManualClock.h"
#include "redrawRequest.h"
#include "TextInputHarness.h"
#include "TouchKeyboard.h"
#include "keyboardLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

using namespace irr;

namespace {

// Widths are counted in units, and a row has to use up its columns exactly, since a unit is the
// screen's share of one column. The bottom row of the text layout holds keys of 1, 1, 1, 4, 2 and
// 1 units, which makes the same 10 as ten plain keys.
TEST(KeyboardLayoutsTest, RowsFillTheColumns) {
  const std::vector<KeyboardDefinition> layouts = makeDefaultKeyboardLayouts();
  ASSERT_EQ(layouts.size(), 2u);
  for (const KeyboardDefinition& layout : layouts) {
    for (const auto& row : layout.rows) {
      // The start value is 0.0 and not 0 because std::accumulate sums in the type of its start
      // value; an int would cut off the fraction of a key's width at each step.
      const double units = std::accumulate(row.begin(), row.end(), 0.0,
                                           [](double sum, const KeyDefinition& key) { return sum + key.width; });
      EXPECT_DOUBLE_EQ(units, layout.columnCount);
    }
  }
  EXPECT_EQ(layouts[ALPHANUMERIC_KEYBOARD].rows.size(), 5u);
  EXPECT_EQ(layouts[ALPHANUMERIC_KEYBOARD].sideMargin, 0.0);
  EXPECT_EQ(layouts[ALPHANUMERIC_KEYBOARD].preferredInputKinds, std::set<int>({-3, -5, -6}));
  EXPECT_EQ(layouts[NUMERIC_KEYPAD].rows.size(), 4u);
  EXPECT_EQ(layouts[NUMERIC_KEYPAD].sideMargin, 2.0);
  EXPECT_EQ(layouts[NUMERIC_KEYPAD].preferredInputKinds, std::set<int>({-1, -2}));
  EXPECT_EQ(keyBoardDefs.size(), 2u);
}

TEST(KeyboardLayoutsTest, KeysCarryTheirCharactersCodesAndPictures) {
  // Kept in a local variable because the references below, and the key reference in each case,
  // point into it.
  const std::vector<KeyboardDefinition> layouts = makeDefaultKeyboardLayouts();
  const auto& text = layouts[ALPHANUMERIC_KEYBOARD].rows;
  const auto& pad = layouts[NUMERIC_KEYPAD].rows;
  struct Case {
    const KeyDefinition& key;
    // A 0 stands for no character: shift and the arrow keys have none at all, and the keypad's
    // digits have none for shift.
    wchar_t character, shifted;
    // Letters have the code of their capital, so "q" is expected with 81, the code of "Q"; shift
    // changes the character and not the code.
    int code;
    double width;
    const char* image;
  };
  for (const Case& c : {Case{text[0][0], L'1', L'!', 49, 1, ""}, Case{text[0][1], L'2', L'@', 50, 1, ""},
                        Case{text[0][4], L'5', L'/', 53, 1, ""}, Case{text[0][9], L'0', L')', 48, 1, ""},
                        Case{text[1][0], L'q', L'Q', 81, 1, ""}, Case{text[2][9], L'=', L'+', 107, 1, ""},
                        Case{text[3][0], L'z', L'Z', 90, 1, ""}, Case{text[3][7], L',', L';', 188, 1, ""},
                        Case{text[3][8], L'.', L':', 190, 1, ""}, Case{text[3][9], L'-', L'_', 189, 1, ""},
                        Case{text[4][0], 0, 0, 16, 1, "media/shift.png"},
                        Case{text[4][1], 0, 0, 37, 1, "media/arrow_left.png"},
                        Case{text[4][2], 0, 0, 39, 1, "media/arrow_right.png"},
                        Case{text[4][3], L' ', L' ', 32, 4, "media/alpha_dot.png"},
                        Case{text[4][4], 1, 1, 13, 2, "media/enter.png"},
                        Case{text[4][5], 8, 8, 8, 1, "media/backspace.png"},
                        Case{pad[0][0], L'7', 0, 55, 1, ""}, Case{pad[0][3], 8, 8, 8, 1, "media/backspace.png"},
                        Case{pad[1][3], L'-', 0, 189, 1, ""}, Case{pad[2][3], 1, 1, 13, 1, "media/enter.png"},
                        Case{pad[3][0], L'.', 0, 190, 1, ""}, Case{pad[3][1], L'0', 0, 48, 1, ""},
                        Case{pad[3][3], 0, 0, 39, 1, "media/arrow_right.png"}}) {
    EXPECT_EQ(c.key.character, c.character) << c.code;
    EXPECT_EQ(c.key.shiftedCharacter, c.shifted) << c.code;
    EXPECT_EQ(c.key.keyCode, c.code);
    EXPECT_EQ(c.key.width, c.width) << c.code;
    EXPECT_EQ(c.key.image, c.image) << c.code;
    // An empty path means a key without a picture. The others are relative to the source tree, so
    // a renamed or missing picture fails here and not only when a keyboard is drawn.
    if (*c.image) {
      EXPECT_TRUE(std::filesystem::exists(sourceDir() + "/" + c.image)) << c.image;
    }
  }
}

// Compares whole rows, so that two swapped keys or a character paired with its neighbour's code
// are found, which the samples of the test above could miss.
TEST(KeyboardLayoutsTest, CharacterRowsHoldEveryKeyInOrder) {
  const std::vector<KeyboardDefinition> layouts = makeDefaultKeyboardLayouts();
  // Per row: the characters, the shifted characters and the key codes, left to right.
  const struct {
    int layout;
    size_t row;
    const wchar_t* characters;
    const wchar_t* shifted;
    std::vector<int> codes;
  } rows[] = {
      {0, 0, L"1234567890", L"!@#$/^&*()", {49, 50, 51, 52, 53, 54, 55, 56, 57, 48}},
      {0, 1, L"qwertyuiop", L"QWERTYUIOP", {81, 87, 69, 82, 84, 89, 85, 73, 79, 80}},
      {0, 2, L"asdfghjkl=", L"ASDFGHJKL+", {65, 83, 68, 70, 71, 72, 74, 75, 76, 107}},
      {0, 3, L"zxcvbnm,.-", L"ZXCVBNM;:_", {90, 88, 67, 86, 66, 78, 77, 188, 190, 189}},
      {1, 1, L"456-", nullptr, {52, 53, 54, 189}},
      {1, 2, L"123", nullptr, {49, 50, 51, 13}},
  };
  for (const auto& r : rows) {
    const auto& keys = layouts[static_cast<size_t>(r.layout)].rows[r.row];
    // Has to stop the test on a mismatch, as the loop below uses the index of a key for the
    // expected codes too.
    ASSERT_EQ(keys.size(), r.codes.size()) << r.layout << " row " << r.row;
    for (size_t i = 0; i < keys.size(); ++i) {
      // The keypad row "123" lists four codes for three characters. At its fourth key the index
      // reaches the zero that ends the string, and the loop stops; the code 13 there only makes
      // the row's length right.
      if (r.characters[i] == 0) break;
      EXPECT_EQ(keys[i].character, r.characters[i]) << r.layout << " row " << r.row << " key " << i;
      EXPECT_EQ(keys[i].shiftedCharacter, r.shifted ? r.shifted[i] : 0) << r.layout << " row " << r.row << " key " << i;
      EXPECT_EQ(static_cast<int>(keys[i].keyCode), r.codes[i]) << r.layout << " row " << r.row << " key " << i;
    }
  }
}

// The keypad is four columns wide with a margin on both sides. In landscape that is 4 + 2 * 2 = 8
// units, so on a screen 1280 pixels wide a unit is 160. With fewer units across, keys take a
// larger share of a narrow portrait screen. The text layout has to keep its margin of 0 through
// both calls.
TEST(KeyboardLayoutsTest, KeypadSpansSixUnitsInPortraitAndEightInLandscape) {
  std::vector<KeyboardDefinition> layouts = makeDefaultKeyboardLayouts();
  setKeypadOrientation(layouts, true);
  EXPECT_EQ(layouts[NUMERIC_KEYPAD].columnCount + 2 * layouts[NUMERIC_KEYPAD].sideMargin, 6.0);
  setKeypadOrientation(layouts, false);
  EXPECT_EQ(layouts[NUMERIC_KEYPAD].columnCount + 2 * layouts[NUMERIC_KEYPAD].sideMargin, 8.0);
  EXPECT_EQ(layouts[ALPHANUMERIC_KEYBOARD].sideMargin, 0.0);
}

class TouchKeyboardTest : public AppTest {
 protected:
  // The button height is set before the keyboard is built, because the height of the rows depends
  // on it. It stays in the context afterwards; the next call sets it again, to 40 unless told
  // otherwise.
  std::unique_ptr<TouchKeyboard> make(std::size_t layout, int buttonHeight = 40) {
    app->context.recommendedButtonHeight = buttonHeight;
    return std::make_unique<TouchKeyboard>(&app->context, video::SColor(255, 200, 200, 200),
                                           makeDefaultKeyboardLayouts()[layout]);
  }
  // The keyboard sees every event first, as when the text input system shows it.
  std::unique_ptr<MethodReceiver> attach(TouchKeyboard& keyboard) {
    // The hub stores a bare pointer and the receiver refers to the keyboard, so the caller has to
    // hold on to both while it posts events. Receivers are asked in the order they were added: one
    // added later sees only what the keyboard lets through.
    auto receiver = std::make_unique<MethodReceiver>(keyboard);
    app->hub.addSubEventReceiver(receiver.get());
    return receiver;
  }
  // The box lies at the top of the screen, clear of the keyboard's rows, and has the focus, so
  // what the keyboard types can be read back from its text.
  gui::IGUIEditBox* focusedBox(s32 id = STRING_EDIT) {
    gui::IGUIEditBox* editBox = app->addEditBox(id, L"", core::rect<s32>(100, 100, 600, 140));
    ui->env->setFocus(editBox);
    return editBox;
  }
  // Row and column count from 0 and follow the rows of the layout: in the text layout 4, 0 is
  // shift and 4, 3 is the space bar.
  static const TouchKey& key(const TouchKeyboard& keyboard, std::size_t row, std::size_t column) {
    return *keyboard.getKeys()[row][column];
  }
};

// On the screen of 1280 by 800, a button height of 40 gives rows of 60 pixels. Five text rows
// therefore start at 800 - 300 = 500 and four keypad rows at 800 - 240 = 560. A text column is
// 1280 / 10 = 128 pixels wide; the keypad's is 160, and its margin of two units puts the first key
// at 320.
TEST_F(TouchKeyboardTest, KeysFillTheBottomOfTheScreen) {
  struct Case {
    std::size_t layout;
    int buttonHeight;
    s32 top;
    core::rect<s32> firstKey;
    core::rect<s32> lastKey;
    double margin;
  };
  for (const Case& c :
       {Case{ALPHANUMERIC_KEYBOARD, 40, 500, {0, 500, 128, 560}, {1152, 740, 1280, 800}, 0.0},
        // Never more than half the screen: five rows of 80 pixels.
        Case{ALPHANUMERIC_KEYBOARD, 100, 400, {0, 400, 128, 480}, {1152, 720, 1280, 800}, 0.0},
        Case{NUMERIC_KEYPAD, 40, 560, {320, 560, 480, 620}, {800, 740, 960, 800}, 320.0}}) {
    const auto keyboard = make(c.layout, c.buttonHeight);
    EXPECT_EQ(keyboard->getTopEdge(), c.top) << c.layout << " " << c.buttonHeight;
    EXPECT_EQ(keyboard->getLeftMargin(), c.margin);
    EXPECT_EQ(key(*keyboard, 0, 0).getRectangle(), c.firstKey) << c.layout << " " << c.buttonHeight;
    EXPECT_EQ(keyboard->getKeys().back().back()->getRectangle(), c.lastKey) << c.layout << " " << c.buttonHeight;
  }
  const auto keyboard = make(ALPHANUMERIC_KEYBOARD);
  // Three keys of one unit come before it: it starts at 3 * 128 = 384 and ends at 384 + 4 * 128 =
  // 896.
  EXPECT_EQ(key(*keyboard, 4, 3).getRectangle(), core::rect<s32>(384, 740, 896, 800));  // space, 4 units
  EXPECT_NE(key(*keyboard, 4, 3).getOverrideTexture(), nullptr);
  EXPECT_EQ(key(*keyboard, 0, 0).getOverrideTexture(), nullptr);
}

// The two keyboards share no kind, and -4, -7 and 0 are preferred by neither.
TEST_F(TouchKeyboardTest, PreferredForItsKinds) {
  const auto text = make(ALPHANUMERIC_KEYBOARD);
  const auto pad = make(NUMERIC_KEYPAD);
  for (const int id : {-1, -2, -3, -4, -5, -6, -7, 0}) {
    EXPECT_EQ(text->isPreferredInput(id), id == -3 || id == -5 || id == -6) << id;
    EXPECT_EQ(pad->isPreferredInput(id), id == -1 || id == -2) << id;
  }
}

// Shift holds for one character: "q" comes out as "Q" and switches it off, so "w" stays small. A
// second tap on shift takes the first one back, which leaves "1" instead of "!". Each change of
// shift is drawn before the next character key is tapped, as in a running loop.
TEST_F(TouchKeyboardTest, ShiftIsOneShot) {
  const auto keyboard = make(ALPHANUMERIC_KEYBOARD);
  const auto receiver = attach(*keyboard);
  gui::IGUIEditBox* editBox = focusedBox();
  const core::rect<s32> shift = key(*keyboard, 4, 0).getRectangle();
  app->tap(shift);
  EXPECT_TRUE(keyboard->isShiftOn());
  keyboard->render();
  app->tap(key(*keyboard, 1, 0).getRectangle());  // q
  EXPECT_FALSE(keyboard->isShiftOn());
  keyboard->render();
  app->tap(key(*keyboard, 1, 1).getRectangle());  // w
  app->tap(shift);
  app->tap(shift);
  keyboard->render();
  app->tap(key(*keyboard, 0, 0).getRectangle());  // 1
  EXPECT_EQ(std::wstring(editBox->getText()), L"Qw1");
  EXPECT_FALSE(keyboard->isShiftOn());
}

// The loop covers 1.5 seconds on the manual clock. It ends just after the fourth repeat is due and
// before a fifth, which would follow about 0.1 s later.
TEST_F(TouchKeyboardTest, HeldKeyTypesAgainAtTheRepeatTimes) {
  ManualClock clock(20.0);
  const auto keyboard = make(ALPHANUMERIC_KEYBOARD);
  const auto receiver = attach(*keyboard);
  gui::IGUIEditBox* editBox = focusedBox();
  const core::rect<s32> a = key(*keyboard, 2, 0).getRectangle();
  // Each pass of a loop reads the input, then draws.
  markFrameInput();
  app->press(a.getCenter().X, a.getCenter().Y);
  for (int frame = 1; frame <= 150; ++frame) {
    clock.setSecs(20.0 + 0.01 * frame);
    markFrameInput();
    keyboard->render();
  }
  app->release(a.getCenter().X, a.getCenter().Y);
  EXPECT_EQ(std::wstring(editBox->getText()), L"aaaaa");  // the press, then 0.77, 1.17, 1.38, 1.49 s
}

// The keypad's keys span 320 to 960, so the taps at 100 and 1200 hit its empty side margins and
// are still kept from the GUI. The upper edge belongs to the keyboard: a tap at 560 is kept, one
// at 559 passes.
TEST_F(TouchKeyboardTest, RowsKeepThePointerFromTheGUIBelow) {
  const auto keyboard = make(NUMERIC_KEYPAD);
  const auto receiver = attach(*keyboard);
  KeyRecorder keys;
  app->hub.addSubEventReceiver(&keys);
  struct Case {
    s32 x, y;
    bool passes;
  };
  for (const Case& c : {Case{100, 700, false}, Case{1200, 600, false}, Case{400, 560, false}, Case{400, 559, true},
                        Case{640, 100, true}}) {
    app->hub.queue.clear();
    app->tap(c.x, c.y);
    // The hub queues whatever kind of event gets through, so only the mouse events are counted: a
    // tap that passes leaves two, its press and its release.
    const auto pointerEvents = std::count_if(app->hub.queue.begin(), app->hub.queue.end(), [](const SEvent& e) {
      return e.EventType == EET_MOUSE_INPUT_EVENT;
    });
    EXPECT_EQ(pointerEvents, c.passes ? 2 : 0) << c.x << "," << c.y;
  }
  // Of all these taps only the one on the key "7" typed something.
  ASSERT_EQ(keys.keys.size(), 2u);
  EXPECT_EQ(keys.keys[0].Char, L'7');
  app->hub.removeSubEventReceiver(&keys);
}

// The drag ends at 128 - 20 = 108, left of "s" with the button held, which "s" remembers as a
// press outside it. The press that follows on "s" then counts as a correction: it removes the "a"
// typed before and types "s" in its place.
TEST_F(TouchKeyboardTest, PressAfterSlidingInFromOutsideTakesTheLastCharacterBack) {
  const auto keyboard = make(ALPHANUMERIC_KEYBOARD);
  const auto receiver = attach(*keyboard);
  gui::IGUIEditBox* editBox = focusedBox();
  app->tap(key(*keyboard, 2, 0).getRectangle());  // a
  const core::rect<s32> s = key(*keyboard, 2, 1).getRectangle();
  app->drag(s.UpperLeftCorner.X - 20, s.getCenter().Y);  // held outside "s"
  app->press(s.getCenter().X, s.getCenter().Y);
  app->release(s.getCenter().X, s.getCenter().Y);
  EXPECT_EQ(std::wstring(editBox->getText()), L"s");
}

TEST_F(TouchKeyboardTest, SelectingAndHidingReleaseHeldKeys) {
  const auto keyboard = make(ALPHANUMERIC_KEYBOARD);
  const auto receiver = attach(*keyboard);
  const core::rect<s32> a = key(*keyboard, 2, 0).getRectangle();
  app->press(a.getCenter().X, a.getCenter().Y);
  // Without this check the last expectation would also hold if the press had never reached the
  // key.
  ASSERT_TRUE(key(*keyboard, 2, 0).getEvent().PressedDown);
  // No release of the pointer is posted, so it is this call alone that lets the key go. A key left
  // down would go on asking to repeat when the keyboard is drawn again.
  keyboard->OnDeSelect();
  EXPECT_FALSE(key(*keyboard, 2, 0).getEvent().PressedDown);
}

}  // namespace
