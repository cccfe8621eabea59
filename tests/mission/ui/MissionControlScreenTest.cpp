// The searchlight's control screen on the NULL driver: where its window lies, the control bits its
// buttons send, the light's state on its light button, and what closes it.
#include "Context.h"
#include "HomePaths.h"
#include "MissionControlGUIElement.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace irr;

namespace {

// Opens the screen on a 1000 by 700 display and records what it reports through its link: each
// control bit sent and each closing. Tests drive it with mouse input or by setting buttons
// directly, then draw so that the screen notices the change.
class MissionControlScreenTest : public WidgetTest {
 protected:
  MissionControlScreenTest() : WidgetTest(1000, 700), media(sourceDir()) {}
  void SetUp() override {
    WidgetTest::SetUp();
    context = std::make_unique<Context>(device);
    context->pathResolver = &media;
    context->skin = ui->skin;
    MissionControlGUIElement::Link link;
    // Bit 5 switched on is recorded as "5+", switched off as "5-", so one list shows both values
    // and order.
    link.setLightOutState = [this](int bit, bool value) { sent.push_back(std::to_string(bit) + (value ? "+" : "-")); };
    link.closed = [this] { ++closings; };
    link.lightInState = 2;
    screen = new MissionControlGUIElement(context.get(), link);
    // Gives up the reference from new; from here the GUI tree keeps the screen alive. The pointer
    // does not own it and dangles once the screen has closed.
    screen->drop();
  }
  void TearDown() override {
    // The context was built on the device, so it goes before the base class tears down its part.
    context.reset();
    WidgetTest::TearDown();
  }
  // Reads the screen, so it may be called only while the screen still exists. After a closing, the
  // tests look at the counter alone.
  bool isOpen() const { return screen->getParent() != nullptr && closings == 0; }
  core::position2di centreOf(MissionControlGUIElement::Bit bit) const {
    return screen->getButton(bit)->getAbsolutePosition().getCenter();
  }
  // Builds the event without sending it, so a test can hand it straight to OnEvent and see the
  // return value.
  SEvent releaseAt(s32 x, s32 y) const { return mouseEvent(EMIE_LMOUSE_LEFT_UP, x, y, false, 0); }

  HomePaths media;
  std::unique_ptr<Context> context;
  MissionControlGUIElement* screen = nullptr;
  std::vector<std::string> sent;
  int closings = 0;
};

TEST_F(MissionControlScreenTest, ASquareAtTheRightEdgeAboveTheButtonRow) {
  // 0.4 times the root of 700000 is 334.66, cut to 334, so the window's left edge lies at 666.
  const s32 side = static_cast<s32>(0.4 * std::sqrt(1000.0 * 700.0));
  const s32 b = context->getRecommendedButtonHeight();
  EXPECT_EQ(core::rect<s32>(1000 - side, 700 - b - side, 1000, 700 - b), screen->getWindow()->getAbsolutePosition());
  EXPECT_EQ(screen, screen->getWindow()->getParent());
  for (auto bit : {MissionControlGUIElement::LIGHT, MissionControlGUIElement::LEFT, MissionControlGUIElement::RIGHT,
                   MissionControlGUIElement::EXTEND, MissionControlGUIElement::RETRACT}) {
    ASSERT_NE(nullptr, screen->getButton(bit)) << bit;
    EXPECT_TRUE(screen->getWindow()->getAbsolutePosition().isRectCollided(screen->getButton(bit)->getAbsolutePosition()));
  }
}

TEST_F(MissionControlScreenTest, EachChangeOfAButtonIsSentLowerBitsFirst) {
  ui->press(centreOf(MissionControlGUIElement::LEFT).X, centreOf(MissionControlGUIElement::LEFT).Y);
  // A draw between press and release lets the screen see the pressed state before it ends.
  ui->draw();
  ui->release(centreOf(MissionControlGUIElement::LEFT).X, centreOf(MissionControlGUIElement::LEFT).Y);
  ui->draw();
  EXPECT_EQ((std::vector<std::string>{"5+", "5-"}), sent);
  sent.clear();
  // Pressed in the order 7, 4, 0, yet expected from bit 0 upwards: the order sent follows the bit
  // numbers, not the presses.
  screen->getButton(MissionControlGUIElement::RETRACT)->setPressed(true);
  screen->getButton(MissionControlGUIElement::RIGHT)->setPressed(true);
  screen->getButton(MissionControlGUIElement::LIGHT)->setPressed(true);
  ui->draw();
  // The second draw finds nothing changed and must send nothing more.
  ui->draw();
  EXPECT_EQ((std::vector<std::string>{"0+", "4+", "7+"}), sent);
  // Bits 0, 4 and 7 together: 1 + 16 + 128 = 0x91.
  EXPECT_EQ(0x91, screen->getOutState());
  EXPECT_TRUE(isOpen());
}

TEST_F(MissionControlScreenTest, TheLightButtonShowsBitOneOfTheReportedState) {
  const s32 bulb = ui->skin->getButtonStyle("bulb");
  const s32 off = ui->skin->getButtonStyle("bulb-off");
  ASSERT_NE(bulb, off);
  // Opened with the state 2.
  EXPECT_EQ(bulb, screen->getButton(MissionControlGUIElement::LIGHT)->getID());
  // Lit and unlit alternate, so every step has to change the button. 3 (binary 11) is lit while 1
  // and 4 (binary 100) are not, which shows that bit one alone decides.
  const struct {
    unsigned state;
    s32 style;
  } cases[] = {{0, off}, {3, bulb}, {1, off}, {2, bulb}, {4, off}};
  for (const auto& c : cases) {
    screen->applyLightInState(c.state);
    EXPECT_EQ(c.style, screen->getButton(MissionControlGUIElement::LIGHT)->getID()) << c.state;
  }
}

TEST_F(MissionControlScreenTest, AReleaseOutsideTheWindowClosesItInsideDoesNot) {
  const core::rect<s32> window = screen->getWindow()->getAbsolutePosition();
  // Inside the window between the buttons, and on its edge.
  EXPECT_FALSE(screen->OnEvent(releaseAt(window.UpperLeftCorner.X + 2, window.getCenter().Y)));
  // The corner pixel itself counts as inside.
  EXPECT_FALSE(screen->OnEvent(releaseAt(window.UpperLeftCorner.X, window.UpperLeftCorner.Y)));
  EXPECT_TRUE(isOpen());
  // The screen is gone with the release (it deletes itself).
  ui->release(100, 100);
  // Only the counter is checked, since the screen pointer is no longer valid.
  EXPECT_EQ(1, closings);
}

TEST_F(MissionControlScreenTest, ANewScreenSizeClosesItAtTheNextEvent) {
  ui->draw();
  EXPECT_TRUE(isOpen());
  // The new size has the same area as the old one, so the window's side would still be 334; a
  // comparison of areas or sides would miss the change.
  device->getVideoDriver()->OnResize(core::dimension2du(700, 1000));
  ui->draw();
  // Drawing alone does not close the screen, even with the size already changed.
  EXPECT_TRUE(isOpen());
  // Gone with the event.
  ui->move(10, 10);
  EXPECT_EQ(1, closings);
}

}  // namespace
