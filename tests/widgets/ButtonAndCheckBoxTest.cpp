/*
 * Sends mouse input to a button and a check box and counts the GUI events that arrive at the
 * recorder, their parent. A press inside arms the element, leaving it disarms it, and a release
 * inside completes the action. Two notifications are kept apart: the click or change event sent to
 * the parent, and the on-click callback of the element's aggregate handling. Several tests check
 * which of the two comes first, or that one happens without the other.
 */
#include "AggregateGUIElement.h"
#include "BeautifulCheckBox.h"
#include "BeautifulGUIButton.h"
#include "EmptyGUIElement.h"
#include "InputEvents.h"
#include "WidgetHarness.h"

#include <gtest/gtest.h>

using namespace irr;

namespace {

class ButtonTest : public WidgetTest {
 protected:
  // A button at (100, 100) to (300, 160) holding one spacer.
  BeautifulGUIButton* button(gui::IGUIElement* parent = nullptr, const core::recti& rect = {100, 100, 300, 160}) {
    // The spacer is made without a parent and handed to the button in its list of contents.
    auto* content = new EmptyGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, false, -1, nullptr, nullptr, core::recti());
    auto* b = new BeautifulGUIButton(ui->env, 1.f, 1.f, false, true, false, {content}, {}, 40, nullptr,
                                     parent ? parent : ui->recorder, rect);
    // Places the button at once, so a test can press it without drawing a frame first.
    b->updateAbsolutePosition();
    return b;
  }
  std::size_t clicks() const { return ui->recorder->of(gui::EGET_BUTTON_CLICKED).size(); }
  BeautifulCheckBox* checkBox() {
    return new BeautifulCheckBox(L"Option", 0.f, nullptr, false, true, ui->env, 1.f, -1, 1.f, nullptr, ui->recorder,
                                 core::recti(100, 200, 300, 240));
  }
  std::size_t changes() const { return ui->recorder->of(gui::EGET_CHECKBOX_CHANGED).size(); }

};

TEST_F(ButtonTest, ACompletedPressClicksOnceAfterTheContainersHandling) {
  BeautifulGUIButton* b = button();
  // One press could never yield 99 clicks, so a 0 afterwards proves both that the callback ran and
  // that it ran before the event was sent.
  std::size_t clicksSeenByOwnHandling = 99;
  b->setOnClickCallback([&](IAggregatableGUIElement*) { clicksSeenByOwnHandling = clicks(); });
  ui->press(150, 130);
  EXPECT_TRUE(b->isButtonPressed());
  // The release is 10 pixels from the press on both axes but still on the button, so it counts.
  ui->release(160, 140);
  EXPECT_FALSE(b->isButtonPressed());
  const auto events = ui->recorder->of(gui::EGET_BUTTON_CLICKED);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Caller, b);
  EXPECT_EQ(events[0].Element, nullptr);
  EXPECT_EQ(clicksSeenByOwnHandling, 0u);
  EXPECT_FALSE(b->getActivableFlag());
}

TEST_F(ButtonTest, PressesThatLeaveOrStartOutsideDoNotClick) {
  button();
  struct Step {
    EMOUSE_INPUT_EVENT kind;
    s32 x;
  };
  // The button ends at x = 300, so 350 is outside. The cases are: out and back in, out and
  // released there, and pressed outside then moved in.
  const std::vector<std::vector<Step>> cases = {
      {{EMIE_LMOUSE_PRESSED_DOWN, 150}, {EMIE_MOUSE_MOVED, 350}, {EMIE_MOUSE_MOVED, 150}, {EMIE_LMOUSE_LEFT_UP, 150}},
      {{EMIE_LMOUSE_PRESSED_DOWN, 150}, {EMIE_MOUSE_MOVED, 350}, {EMIE_LMOUSE_LEFT_UP, 350}},
      {{EMIE_LMOUSE_PRESSED_DOWN, 350}, {EMIE_MOUSE_MOVED, 150}, {EMIE_LMOUSE_LEFT_UP, 150}},
  };
  // All cases share one button, so a press left armed by one sequence would show up in the next.
  for (const auto& steps : cases) {
    for (const Step& s : steps) ui->mouse(s.kind, s.x, 130);
  }
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(ButtonTest, DisabledButtonsDoNotArmButStillGetTheirAggregateHandling) {
  BeautifulGUIButton* b = button();
  int ownClicks = 0;
  b->setOnClickCallback([&](IAggregatableGUIElement*) { ++ownClicks; });
  b->setEnabled(false);
  ui->tap(150, 130);
  EXPECT_EQ(clicks(), 0u);
  // Being disabled holds back the click event only; the callback still runs.
  EXPECT_EQ(ownClicks, 1);

  // A sub-element is enabled only as far as its parent is.
  auto* panel = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, true, false, {}, {}, false, 4, nullptr,
                                        ui->recorder, core::recti(0, 300, 400, 400));
  BeautifulGUIButton* inner = button(panel, core::recti(0, 0, 200, 50));
  // The button was attached through the parent argument, not addSubElement(), so it is marked as a
  // sub-element by hand.
  inner->setSubElement(true);
  panel->setEnabled(false);
  // The panel starts at y = 300, which puts the button at (0, 300) to (200, 350) with this point
  // inside.
  ui->tap(50, 320);
  EXPECT_EQ(clicks(), 0u);
  panel->setEnabled(true);
  ui->tap(50, 320);
  EXPECT_EQ(clicks(), 1u);
  // Hidden ancestors stop the click too.
  panel->setVisible(false);
  // The events go straight to the button, because a hidden element is not found under the pointer.
  // It still registers the press, but the release adds no click.
  inner->OnEvent(mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, 50, 320, true));
  EXPECT_TRUE(inner->isButtonPressed());
  inner->OnEvent(mouseEvent(EMIE_LMOUSE_LEFT_UP, 50, 320, false));
  EXPECT_EQ(clicks(), 1u);
}

TEST_F(ButtonTest, AListScrolledUnderThePressCancelsIt) {
  auto* list = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, false, true, {}, {}, false, 4, nullptr,
                                       ui->recorder, core::recti(0, 0, 201, 101));
  // Four buttons asking for half the list each overfill it, which gives it room to scroll.
  for (int i = 0; i < 4; ++i) {
    auto* content = new EmptyGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, false, -1, nullptr, nullptr, core::recti());
    list->addSubElement(new BeautifulGUIButton(ui->env, 0.5f, 1.f, false, true, false, {content}, {}, 40, nullptr,
                                               nullptr, core::recti()));
  }
  ui->draw();
  ui->press(100, 40);
  // The list moves while the finger rests: the button under it goes away.
  list->setScrollPosition(0.6f, false);
  ui->draw();
  // This small move tells the pressed button that the pointer is no longer over it.
  ui->move(100, 41);
  ui->release(100, 41);
  EXPECT_EQ(clicks(), 0u);
  ui->draw();
  // A fresh tap clicks exactly once, so the cancelled press leaves nothing behind.
  ui->tap(100, 60);
  EXPECT_EQ(clicks(), 1u);
}

TEST_F(ButtonTest, CheckBoxTogglesAndTellsBeforeTheReleaseGoesOn) {
  BeautifulCheckBox* box = checkBox();
  std::size_t changesSeenAtRelease = 99;
  box->setOnClickCallback([&](IAggregatableGUIElement*) { changesSeenAtRelease = changes(); });
  EXPECT_FALSE(box->isChecked());
  // The check box reports the name of the text class, so the name cannot tell the two apart.
  EXPECT_STREQ(box->getName(), "BeautifulGUIText");
  ui->tap(150, 220);
  EXPECT_TRUE(box->isChecked());
  const auto events = ui->recorder->of(gui::EGET_CHECKBOX_CHANGED);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Caller, box);
  // Here the order is the reverse of the button's: the change event is already out when the
  // callback runs.
  EXPECT_EQ(changesSeenAtRelease, 1u);

  box->setChecked(false);
  EXPECT_FALSE(box->isChecked());
  // Setting the state from code sends no event, so the count stays at 1.
  EXPECT_EQ(changes(), 1u);
  // A press that leaves the box, or starts outside it, changes nothing.
  ui->press(150, 220);
  // The box spans y from 200 to 240, so 300 is below it. Further down, x = 50 is left of its edge
  // at 100.
  ui->move(150, 300);
  ui->move(150, 220);
  ui->release(150, 220);
  ui->press(50, 220);
  ui->move(150, 220);
  ui->release(150, 220);
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(changes(), 1u);
}

TEST_F(ButtonTest, CheckBoxSizesItsBoxFromTheSkin) {
  BeautifulCheckBox* box = checkBox();
  const s32 side = ui->skin->getSize(gui::EGDS_CHECK_BOX_WIDTH);
  ASSERT_GT(side, 0);
  // The square sits at the left edge, centred in the height of 40: a side of 20 would put it from
  // y = 210 to 230.
  EXPECT_EQ(box->getBoxRect(), core::recti(100, 200 + (40 - side) / 2, 100 + side, 200 + (40 - side) / 2 + side));
  // Drawing moves the text beside the box only while it draws.
  ui->draw();
  EXPECT_EQ(box->getAbsolutePosition(), core::recti(100, 200, 300, 240));
}

}  // namespace
