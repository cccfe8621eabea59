/*
 * Drives the restore offer with posted mouse events and checks which number it answers, when it
 * leaves the screen and when its closed callback runs. offer() builds an element whose two
 * callbacks feed the fixture: each answer is appended to answers, each closing adds one to
 * closings. click() and mouse() then send events through the device, and isShown() looks for the
 * element among the root's children. Tests that loop clear answers for each round, while closings
 * keeps counting through the whole test.
 */
#include "HWInputHarness.h"
#include "RestoreConfigElement.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

using namespace irr;

namespace {

class RestoreConfigElementTest : public GUITest {
 protected:
  void SetUp() override {
    GUITest::SetUp();
    home = std::make_unique<HomePaths>(sourceDir());
    context->pathResolver = home.get();
  }

  RestoreConfigElement* offer(bool afterUpdate) {
    // Use the returned pointer only while the offer is shown; whatever a test needs after the
    // closing click, such as a button's centre, it must fetch before.
    auto* element = new RestoreConfigElement(context.get(), afterUpdate, [this](int answer) { answers.push_back(answer); });
    element->setClosedCallback([this] { ++closings; });
    return element;
  }
  void click(gui::IGUIElement* element) {
    const core::position2di centre = element->getAbsolutePosition().getCenter();
    mouse(EMIE_LMOUSE_PRESSED_DOWN, centre, EMBSM_LEFT);
    // The release carries button state 0, as the left button is no longer held at that moment.
    mouse(EMIE_LMOUSE_LEFT_UP, centre, 0);
  }
  void mouse(EMOUSE_INPUT_EVENT kind, core::position2di at, u32 buttons) {
    SEvent event;
    event.EventType = EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = kind;
    event.MouseInput.X = at.X;
    event.MouseInput.Y = at.Y;
    event.MouseInput.Wheel = 0.0f;
    event.MouseInput.Shift = false;
    event.MouseInput.Control = false;
    event.MouseInput.ButtonStates = buttons;
    device->postEventFromUser(event);
  }
  bool isShown() const {
    for (gui::IGUIElement* child : root->getChildren()) {
      if (dynamic_cast<RestoreConfigElement*>(child)) return true;
    }
    return false;
  }

  std::vector<int> answers;
  int closings = 0;
};

}  // namespace

TEST_F(RestoreConfigElementTest, RestoreReportsTheTickedBoxes) {
  // The answer is a sum of bits: 1 for the aircraft box, 2 for the panel box. Both ticked give 3,
  // none gives 0, the same number as cancel.
  const struct {
    bool aircraft, panel;
    int answer;
  } cases[] = {{true, true, 3}, {false, true, 2}, {true, false, 1}, {false, false, 0}};
  for (const auto& c : cases) {
    answers.clear();
    RestoreConfigElement* element = offer(true);
    ASSERT_NE(element->getRestoreButton(), nullptr);
    element->getAircraftBox()->setChecked(c.aircraft);
    element->getPanelBox()->setChecked(c.panel);
    click(element->getRestoreButton());
    EXPECT_EQ(answers, std::vector<int>{c.answer});
    EXPECT_FALSE(isShown());
  }
  EXPECT_EQ(closings, 4);
}

TEST_F(RestoreConfigElementTest, RemindAndCancelAnswerOnceAndClose) {
  // Pairs of button and expected answer: pick 0 is the remind button with 4, pick 1 the cancel
  // button with 0.
  for (const auto& [pick, answer] : {std::pair<int, int>{0, 4}, {1, 0}}) {
    answers.clear();
    RestoreConfigElement* element = offer(true);
    EXPECT_EQ(std::wstring(element->getTitle()->getText()),
              L"Vantrel has been updated.\nDo you whish to restore the new default configuration?");
    gui::IGUIButton* button = pick == 0 ? element->getRemindButton() : element->getCancelButton();
    // Taken before the click, because the button goes with the closed offer. The second press and
    // release at the same spot must not add another answer.
    const core::position2di centre = button->getAbsolutePosition().getCenter();
    click(button);
    mouse(EMIE_LMOUSE_PRESSED_DOWN, centre, EMBSM_LEFT);
    mouse(EMIE_LMOUSE_LEFT_UP, centre, 0);
    EXPECT_EQ(answers, std::vector<int>{answer});
    EXPECT_FALSE(isShown());
  }
}

TEST_F(RestoreConfigElementTest, FromTheMenuThereIsNoReminder) {
  RestoreConfigElement* element = offer(false);
  gui::IGUIButton* remind = element->getRemindButton();
  const s32 formerTop = remind->getAbsolutePosition().UpperLeftCorner.Y;
  EXPECT_FALSE(remind->isVisible());
  // The window ends where the hidden button would begin, so the click on that button's centre
  // below lands outside the window and must neither answer nor close.
  EXPECT_EQ(element->getWindow()->getAbsolutePosition().LowerRightCorner.Y, formerTop);
  EXPECT_EQ(std::wstring(element->getTitle()->getText()), L"Restore the standard configuration?");
  click(remind);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(isShown());
  click(element->getCancelButton());
  EXPECT_EQ(answers, std::vector<int>{0});
}

TEST_F(RestoreConfigElementTest, ResizeClosesWithoutAnswerButReleasesTheWaiter) {
  RestoreConfigElement* element = offer(true);
  const core::position2di centre = element->getTitle()->getAbsolutePosition().getCenter();
  element->OnPostRender(0);
  EXPECT_TRUE(isShown());
  device->getVideoDriver()->OnResize(core::dimension2du(800, 600));
  // Rendering after the size change does not close the offer yet; only the next mouse event does.
  // It then gives no answer, but the closed callback still runs once, which is what a waiting
  // caller depends on.
  element->OnPostRender(0);
  EXPECT_TRUE(isShown());
  mouse(EMIE_LMOUSE_PRESSED_DOWN, centre, EMBSM_LEFT);
  EXPECT_FALSE(isShown());
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(closings, 1);
}
