/*
 * Opens edit box dialogs, feeds them key and mouse events through the GUI environment and checks
 * their layout and answers. Each dialog opened by the fixture appends its result to one shared
 * list, so the list's size tells how many answers have arrived and its last entry belongs to the
 * latest. Typed keys name no target: they rely on the new dialog having put the focus into its
 * edit box. The blocking form is driven differently, by a callback that acts frame by frame while
 * the call is still running.
 */
#include "EditBoxDialog.h"
#include "IEditBoxDialogCallback.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace {

// Holds its own copy of the text, since the callback receives a bare pointer. ok tells confirming
// from cancelling, which an empty text could not.
struct Answer {
  std::wstring text;
  bool ok;
};

class EditBoxDialogTest : public WidgetTest {
 protected:
  // The expected layout depends on this size: 320 and 960 are a quarter and three quarters of the
  // width, 36 and 360 a twentieth and half of the height.
  EditBoxDialogTest() : WidgetTest(1280, 720) {}

  // The callback captures the fixture, which therefore has to outlive the dialog. A null rect
  // selects the default area.
  EditBoxDialog* open(const wchar_t* text, bool password = false, core::rect<s32>* rect = nullptr) {
    return new EditBoxDialog([this](EditBoxDialog*, const wchar_t* t, bool ok) { answers.push_back({t, ok}); },
                             device, L"Name?", L"Ok", L"Cancel", text, true, password, L'\u00b7', rect);
  }
  void click(EditBoxDialog* dialog, gui::IGUIButton* button) {
    const core::vector2di at = button->getAbsolutePosition().getCenter();
    ui->tap(at.X, at.Y);
  }
  // Sends a press followed by its release. Shift and Control are cleared explicitly, because a
  // local event starts with indeterminate values.
  void key(EKEY_CODE code, wchar_t character) {
    SEvent event;
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = code;
    event.KeyInput.Char = character;
    event.KeyInput.Shift = false;
    event.KeyInput.Control = false;
    event.KeyInput.PressedDown = true;
    ui->env->postEventFromUser(event);
    event.KeyInput.PressedDown = false;
    ui->env->postEventFromUser(event);
  }
  // Every character travels under the same key code; the edit box takes the text from the
  // character field.
  void type(const std::wstring& text) {
    for (wchar_t c : text) key(KEY_KEY_A, c);
  }
  // Compares addresses without following the pointer, so it can be asked about a dialog that has
  // already closed.
  bool isOpen(EditBoxDialog* dialog) {
    for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren())
      if (child == dialog) return true;
    return false;
  }

  std::vector<Answer> answers;
};

TEST_F(EditBoxDialogTest, DefaultAreaAndLayout) {
  EditBoxDialog* dialog = open(L"start");
  const core::rect<s32> window = dialog->getWindow()->getAbsolutePosition();
  // The largest 16:9 rectangle centred in (320, 36)-(960, 360).
  EXPECT_GE(window.UpperLeftCorner.X, 320);
  EXPECT_LE(window.LowerRightCorner.X, 960);
  EXPECT_GE(window.UpperLeftCorner.Y, 36);
  EXPECT_LE(window.LowerRightCorner.Y, 360);
  // One side must fill the area to within a pixel. Here it is the height: 324 * 16 / 9 = 576 fits
  // into the 640 available, whereas the full width would need a height of 360.
  EXPECT_TRUE(window.getWidth() >= 639 || window.getHeight() >= 323);
  EXPECT_NEAR(window.getCenter().X, 640, 1);
  EXPECT_NEAR(window.getCenter().Y, 198, 1);
  EXPECT_EQ(std::wstring(dialog->getEditBox()->getText()), L"start");
  EXPECT_EQ(std::wstring(dialog->getOkButton()->getText()), L"Ok");
  // Confirm to the right of cancel, below the edit box.
  EXPECT_GT(dialog->getOkButton()->getAbsolutePosition().UpperLeftCorner.X,
            dialog->getCancelButton()->getAbsolutePosition().LowerRightCorner.X);
  EXPECT_GT(dialog->getOkButton()->getAbsolutePosition().UpperLeftCorner.Y,
            dialog->getEditBox()->getAbsolutePosition().LowerRightCorner.Y);
  EXPECT_EQ(ui->env->getFocus(), dialog->getEditBox());
}

TEST_F(EditBoxDialogTest, ConfirmCancelAndEnter) {
  EditBoxDialog* first = open(L"start");
  // The result "starter" also shows that the cursor starts behind the preset text.
  type(L"er");
  click(first, first->getOkButton());
  // Stops the test here if no answer came, as the next line indexes the list.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].text, L"starter");
  EXPECT_TRUE(answers[0].ok);
  EXPECT_FALSE(isOpen(first));

  EditBoxDialog* second = open(L"x");
  click(second, second->getCancelButton());
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[1].ok);

  // An empty text confirmed with Enter is still a positive answer, not a cancel.
  EditBoxDialog* third = open(L"");
  key(KEY_RETURN, L'\r');
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2].text, L"");
  EXPECT_TRUE(answers[2].ok);
  EXPECT_FALSE(isOpen(third));

  // Escape does nothing.
  EditBoxDialog* fourth = open(L"y");
  key(KEY_ESCAPE, 0);
  EXPECT_EQ(answers.size(), 3u);
  EXPECT_TRUE(isOpen(fourth));
}

TEST_F(EditBoxDialogTest, PasswordsShowOnlyTheMask) {
  EditBoxDialog* dialog = open(L"", true);
  type(L"secret");
  EXPECT_TRUE(dialog->getEditBox()->isPasswordBox());
  click(dialog, dialog->getOkButton());
  ASSERT_EQ(answers.size(), 1u);
  // The mask affects the display; the callback gets the characters as typed.
  EXPECT_EQ(answers[0].text, L"secret");
}

TEST_F(EditBoxDialogTest, MultiLineGrowsDownwardsAndKeepsEnter) {
  core::rect<s32> area(0, 0, 1280, 720);
  const struct {
    float factor;
  } cases[] = {{1.0f}, {2.0f}, {0.5f}};
  for (const auto& c : cases) {
    EditBoxDialog* dialog = open(L"", false, &area);
    const s32 boxHeight = dialog->getEditBox()->getRelativePosition().getHeight();
    const core::rect<s32> window = dialog->getWindow()->getRelativePosition();
    const core::rect<s32> ok = dialog->getOkButton()->getRelativePosition();
    dialog->enableMultLineEditing(c.factor);
    const float extra = static_cast<float>(boxHeight) * (c.factor - 1.0f);
    // Rounds half away from zero. The cast truncates towards zero, so negative values are rounded
    // by magnitude: a height of 41 with factor 0.5 gives -20.5 and e = -21, with factor 2 it gives
    // 41.
    const s32 e = extra < 0 ? -static_cast<s32>(0.5f - extra) : static_cast<s32>(extra + 0.5f);
    EXPECT_EQ(dialog->getWindow()->getRelativePosition().getHeight(), window.getHeight() + e) << c.factor;
    EXPECT_EQ(dialog->getWindow()->getRelativePosition().UpperLeftCorner, window.UpperLeftCorner);
    EXPECT_EQ(dialog->getOkButton()->getRelativePosition().UpperLeftCorner.Y, ok.UpperLeftCorner.Y + e);
    EXPECT_EQ(dialog->getEditBox()->getRelativePosition().getHeight(), boxHeight + e);
    type(L"a");
    key(KEY_RETURN, L'\r');
    type(L"b");
    // Enter now belongs to the text: it must not produce an answer, and the carriage return sent
    // is stored as a line feed.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(std::wstring(dialog->getEditBox()->getText()), L"a\nb");
    dialog->remove();
  }
}

TEST_F(EditBoxDialogTest, BlockingFormReturnsTheAnswer) {
  std::wstring result = L"kept";
  int frames = 0;
  // Builds the per-frame callback. confirm is captured by value because it is a parameter that
  // ends when this outer lambda returns; the rest refers to the test's own variables. The first
  // frame types, the second presses a button.
  const auto answer = [&](bool confirm) {
    return [&, confirm] {
      ++frames;
      EditBoxDialog* dialog = nullptr;
      // The form creates its dialog internally and hands out no pointer, so the dialog is looked
      // up among the root's children in every frame.
      for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren())
        if (auto* found = dynamic_cast<EditBoxDialog*>(child)) dialog = found;
      ASSERT_NE(dialog, nullptr);
      if (frames == 1) type(L"!");
      if (frames == 2) click(dialog, confirm ? dialog->getOkButton() : dialog->getCancelButton());
    };
  };
  EXPECT_FALSE(startEditBoxDialog(result, video::SColor(255, 0, 0, 0), device, L"T", L"Ok", L"Cancel", L"x", true,
                                  false, 0, answer(false)));
  EXPECT_EQ(result, L"kept");
  // Both runs share the counter. Without the reset the second run would start at 3 and neither
  // type nor click.
  frames = 0;
  EXPECT_TRUE(startEditBoxDialog(result, video::SColor(255, 0, 0, 0), device, L"T", L"Ok", L"Cancel", L"x", true,
                                 false, 0, answer(true)));
  EXPECT_EQ(result, L"x!");
}

}  // namespace
