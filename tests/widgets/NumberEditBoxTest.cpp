// The number box: its four step buttons keep the value in range and tell the parent of each
// change; direct setting neither clamps nor tells.

#include "NumberEditBox.h"
#include "WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIStaticText.h>

#include <gtest/gtest.h>

#include <string>

using namespace irr;

namespace {

// Boxes are made as children of ui->recorder, so the EGET_COUNT events they send to their parent
// end up where notifications() counts them.
class NumberEditBoxTest : public WidgetTest {
 protected:
  // The area is 500 wide and each button 50, so the four buttons take 200 and leave 300 for the
  // text.
  NumberEditBox* addBox(s32 min, s32 max, s32 large, s32 step, s32 value) {
    return addNumberEditBox(ui->env, ui->recorder, core::rect<s32>(100, 100, 600, 150), 50, min, max, large, step,
                            value, 7);
  }
  void click(gui::IGUIButton* button) { ui->tap(button->getAbsolutePosition().getCenter().X,
                                                button->getAbsolutePosition().getCenter().Y); }
  // A running total since the fixture was set up, so later checks in a test include the earlier
  // changes. EGET_COUNT is the end marker of the engine's own event list, which keeps it distinct
  // from the engine's real events.
  std::size_t notifications() const { return ui->recorder->of(gui::EGET_COUNT).size(); }
  static std::wstring text(const NumberEditBox* box) { return box->getText(); }
};

TEST_F(NumberEditBoxTest, ChildrenAreLaidOutBetweenTheButtons) {
  NumberEditBox* box = addBox(0, 50, 5, 1, 10);
  EXPECT_EQ(box->getID(), 7);
  EXPECT_EQ(box->getParent(), ui->recorder);
  EXPECT_EQ(box->getLargeDecrementButton()->getAbsolutePosition(), core::rect<s32>(100, 100, 150, 150));
  EXPECT_EQ(box->getDecrementButton()->getAbsolutePosition(), core::rect<s32>(150, 100, 200, 150));
  EXPECT_EQ(box->getStaticText()->getAbsolutePosition(), core::rect<s32>(200, 100, 500, 150));
  EXPECT_EQ(box->getIncrementButton()->getAbsolutePosition(), core::rect<s32>(500, 100, 550, 150));
  EXPECT_EQ(box->getLargeIncrementButton()->getAbsolutePosition(), core::rect<s32>(550, 100, 600, 150));
  EXPECT_EQ(std::wstring(box->getLargeDecrementButton()->getText()), L"--");
  EXPECT_EQ(std::wstring(box->getDecrementButton()->getText()), L"-");
  EXPECT_EQ(std::wstring(box->getIncrementButton()->getText()), L"+");
  EXPECT_EQ(std::wstring(box->getLargeIncrementButton()->getText()), L"++");
  EXPECT_EQ(text(box), L"10");
  for (gui::IGUIElement* child : box->getChildren()) {
    EXPECT_TRUE(child->isSubElement());
    EXPECT_FALSE(child->isTabStop());
  }
}

TEST_F(NumberEditBoxTest, ButtonsStepAndClampToTheRange) {
  NumberEditBox* box = addBox(0, 50, 5, 1, 48);
  // 48 + 5 = 53 is cut to 50. The value still changed, so the parent is told once.
  click(box->getLargeIncrementButton());
  EXPECT_EQ(box->getValue(), 50);
  EXPECT_EQ(notifications(), 1u);
  const auto event = ui->recorder->of(gui::EGET_COUNT).front();
  EXPECT_EQ(event.Caller, box);

  // Reads as 50, already the maximum: 50 + 5 is cut back to 50, so there is no change to tell, yet
  // the text loses its "knots".
  box->setText(L"50 knots");
  click(box->getLargeIncrementButton());
  EXPECT_EQ(box->getValue(), 50);
  EXPECT_EQ(notifications(), 1u);
  EXPECT_EQ(text(box), L"50");  // rewritten even without a change

  // 50 − 1 = 49, then 49 − 5 = 44: two changes on top of the one above.
  click(box->getDecrementButton());
  click(box->getLargeDecrementButton());
  EXPECT_EQ(box->getValue(), 44);
  EXPECT_EQ(notifications(), 3u);
}

TEST_F(NumberEditBoxTest, LargeStepBelowTheMinimumStopsThere) {
  NumberEditBox* box = addBox(-2000, 30000, 1000, 100, -1500);
  // −1500 − 1000 = −2500 lies below the range, so the step ends at −2000.
  click(box->getLargeDecrementButton());
  EXPECT_EQ(box->getValue(), -2000);
  EXPECT_EQ(text(box), L"-2000");
}

TEST_F(NumberEditBoxTest, SetValueNeitherClampsNorTells) {
  NumberEditBox* box = addBox(0, 50, 5, 1, 10);
  box->setValue(70);
  EXPECT_EQ(box->getValue(), 70);
  EXPECT_EQ(text(box), L"70");
  EXPECT_EQ(notifications(), 0u);
  // 70 + 1 = 71 is cut to 50: a step up from outside the range lowers the value, and this counts
  // as a change.
  click(box->getIncrementButton());
  EXPECT_EQ(box->getValue(), 50);
  EXPECT_EQ(notifications(), 1u);
}

TEST_F(NumberEditBoxTest, SetTextReadsTheLeadingNumber) {
  NumberEditBox* box = addBox(0, 50, 5, 1, 10);
  struct Case {
    const wchar_t* text;
    s32 value;
  };
  // Leading blanks are skipped and reading stops at the first character that is no digit; without
  // a number the value is 0. The text itself stays as it was given.
  for (const Case& c : {Case{L"12ab", 12}, Case{L"abc", 0}, Case{L"  -7", -7}, Case{L"", 0}}) {
    box->setText(c.text);
    EXPECT_EQ(text(box), c.text);
    EXPECT_EQ(box->getValue(), c.value) << std::string(c.text, c.text + wcslen(c.text));
  }
  box->setText(nullptr);
  EXPECT_EQ(box->getValue(), 0);
  EXPECT_EQ(notifications(), 0u);
}

// Takes every click of the box's buttons for itself.
class ClickTaker : public gui::IGUIElement {
 public:
  explicit ClickTaker(gui::IGUIEnvironment* environment)
      : gui::IGUIElement(gui::EGUIET_ELEMENT, environment, environment->getRootGUIElement(), -1,
                         core::rect<s32>(0, 0, 1280, 800)) {
    // The root grabbed the element when the base constructor added it; giving up the creator's
    // reference leaves the root as its owner.
    drop();
  }
  // Returning true marks the click as handled. Other events return false.
  bool OnEvent(const SEvent& event) override {
    return event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED;
  }
};

TEST_F(NumberEditBoxTest, ParentThatTakesTheClickKeepsTheValue) {
  auto* parent = new ClickTaker(ui->env);
  NumberEditBox* box =
      addNumberEditBox(ui->env, parent, core::rect<s32>(100, 100, 600, 150), 50, 0, 50, 5, 1, 10, -1);
  // The box has to offer the click to its parent before stepping: had it stepped first, the value
  // would be 11.
  click(box->getIncrementButton());
  EXPECT_EQ(box->getValue(), 10);
}

TEST_F(NumberEditBoxTest, NullParentMeansTheRoot) {
  NumberEditBox* box = addNumberEditBox(ui->env, nullptr, core::rect<s32>(0, 0, 300, 40), 40, 0, 9, 3, 1, 0, -1);
  EXPECT_EQ(box->getParent(), ui->env->getRootGUIElement());
  // The one reference is the parent's, so the caller must not drop the returned box.
  EXPECT_EQ(box->getReferenceCount(), 1);
}

}  // namespace
