// The side view on the NULL driver: the profile it shows while the newest one's airspaces are
// found, its buttons and what they do, taps, position events, knob drags and pinches.

#include "InstrumentFixture.h"
#include "IrrCompat.h"
#include "Position_Data.h"
#include "SideProfiles.h"
#include "SideViewPanel.h"
#include "SideViewPanelFactory.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>

#include <limits>

using namespace irr;

namespace {

class SideViewPanelTest : public InstrumentTest {
 protected:
  SideViewPanelTest() {
    addPanel(0, 0, "A", 0, 0, 1, 1);
    load();
    sensor->set(new Position_Data(8.0, 50.0, 0));
    sensor->set(new Altitude_Data(1000.0, 0));
    capture();
    plan = std::make_unique<ProfiledPlan>(flight);
    panels->setProcedureManager(plan->manager.get());
    SideViewServices views;
    views.flight = flight;
    views.plan = plan->manager.get();
    views.chart = chartSource();
    views.pages = panels.get();
    views.events = &panels->getBroadcast();
    views.messages = &panels->getMessageArea();
    views.shared = &panels->getSharedSettings();
    views.forms = &panels->getForms();
    panel = std::make_unique<SideViewPanel>(context.get(), views);
  }
  ~SideViewPanelTest() override {
    panel.reset();
    panels->setProcedureManager(nullptr);
  }

  // A profile of the plan, delivered with its ground rising from 100 m by 2 m a sample.
  PointCall* deliverPlanProfile() { return plan->deliver(100, 2); }
  // Frames until the newest profile's airspaces are known (there are none to find).
  void settle() {
    for (int frame = 0; frame < 3; ++frame) panel->render(area);
  }

  bool click(int button) {
    SEvent event{};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = panel->getButton(button);
    return panel->processEvent(event);
  }
  bool mouse(EMOUSE_INPUT_EVENT kind, int x, int y, bool leftHeld = true) {
    SEvent event{};
    event.EventType = EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = kind;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    event.MouseInput.ButtonStates = leftHeld ? EMBSM_LEFT : 0;
    return panel->processEvent(event);
  }
  bool touch(int id, irrcompat::TouchAction action, int x, int y) {
    return panel->processEvent(irrcompat::makeTouchEvent({id, x, y, action}));
  }
  int gotoEvents() { return log.count("A.gotoPos"); }

  std::unique_ptr<ProfiledPlan> plan;
  std::unique_ptr<SideViewPanel> panel;
  const core::rect<int> area{100, 100, 612, 356};
};

TEST_F(SideViewPanelTest, WithoutAProfileATapShowsTheButtonsOnlyUntilTheNextFrame) {
  panel->render(area);
  EXPECT_EQ(panel->getShownProfile(), nullptr);
  EXPECT_STREQ(panel->getButton(SideViewPanel::MODE)->getText(), L"FPL");
  mouse(EMIE_LMOUSE_PRESSED_DOWN, 300, 200);
  EXPECT_FALSE(mouse(EMIE_LMOUSE_LEFT_UP, 300, 200));
  EXPECT_TRUE(panel->getButton(SideViewPanel::ZOOM_IN)->isVisible());
  // The mode button stays hidden while the plan is empty.
  EXPECT_FALSE(panel->getButton(SideViewPanel::MODE)->isVisible());
  panel->render(area);
  EXPECT_FALSE(panel->getButton(SideViewPanel::ZOOM_IN)->isVisible());
  EXPECT_EQ(gotoEvents(), 0);
}

TEST_F(SideViewPanelTest, TheNewestProfileIsShownOnceItsAirspacesAreKnown) {
  StraightProcedure& leg = *plan->add({8.0, 50.0}, {8.0, 50.1}, 300, 1300);
  PointCall* first = deliverPlanProfile();
  // First frame: the notice, no fill yet; second frame: the fill starts and, with nothing to find, ends.
  panel->render(area);
  EXPECT_TRUE(panel->isBusyNoticeShown());
  EXPECT_FALSE(first->isFilled());
  panel->render(area);
  EXPECT_TRUE(first->isFillingFinished());
  EXPECT_EQ(panel->getShownProfile(), first);
  // The next frame sees it finished: the first finished profile scales the view, and leaves the
  // page's map where it is (showing the page was no touch of the map).
  EXPECT_EQ(gotoEvents(), 0);
  panel->render(area);
  EXPECT_EQ(gotoEvents(), 0);

  leg.setLocationAltitude(2000);
  PointCall* second = deliverPlanProfile();
  panel->render(area);
  EXPECT_EQ(panel->getShownProfile(), first);
  settle();
  EXPECT_EQ(panel->getShownProfile(), second);
  EXPECT_EQ(gotoEvents(), 0);
  // Ground from 100 to 610 m, own altitude 1000 m: max(610 + 255, 1300, 1500).
  EXPECT_NEAR(panel->getScale().getTop(), 1500, 1e-9);
}

TEST_F(SideViewPanelTest, ButtonsZoomRecentreExtendAndShowFullScreen) {
  panel->getScale().setTop(4500);
  EXPECT_FALSE(click(SideViewPanel::ZOOM_IN));
  click(SideViewPanel::ZOOM_IN);
  EXPECT_NEAR(panel->getScale().getTop(), 2000, 1e-9);
  click(SideViewPanel::ZOOM_OUT);
  EXPECT_NEAR(panel->getScale().getTop(), 3000, 1e-9);
  click(SideViewPanel::RECENTRE);
  EXPECT_TRUE(panel->getScale().isResetPending());
  EXPECT_EQ(panel->getScale().getTop(), 0);

  click(SideViewPanel::EXTEND);
  EXPECT_TRUE(panel->isExtended());
  EXPECT_STREQ(panel->getButton(SideViewPanel::EXTEND)->getText(), L"<-");

  click(SideViewPanel::FULL_SCREEN);
  EXPECT_EQ(panels->getFullScreenPanel(), panel.get());
  EXPECT_STREQ(panel->getButton(SideViewPanel::FULL_SCREEN)->getText(), L"-> <-");
  click(SideViewPanel::FULL_SCREEN);
  EXPECT_EQ(panels->getFullScreenPanel(), nullptr);
  EXPECT_STREQ(panel->getButton(SideViewPanel::FULL_SCREEN)->getText(), L"<-->");

  // The mode button forces vertical situation and says so.
  EXPECT_FALSE(click(SideViewPanel::MODE));
  EXPECT_TRUE(plan->manager->getForceNoFPLPC());
  EXPECT_STREQ(panel->getButton(SideViewPanel::MODE)->getText(), L"VS");
}

TEST_F(SideViewPanelTest, DraggingAKnobSetsItsProceduresAltitude) {
  StraightProcedure& leg = *plan->add({8.0, 50.0}, {8.0, 50.1}, 300, 1300);
  PointCall* profile = deliverPlanProfile();
  settle();
  ASSERT_EQ(panel->getShownProfile(), profile);
  const PointCall::AltitudeHandle knob = profile->altitudeHandles.front();
  const double range = panel->getScale().getRange();
  const double H = area.getHeight();
  const double ground = profile->minHeight;
  const auto yOf = [&](double altitude) {
    return static_cast<int>(std::lround(area.UpperLeftCorner.Y + H - (altitude - ground) * H / range));
  };
  const int x = area.UpperLeftCorner.X + static_cast<int>(static_cast<double>(knob.positionIndex) / profile->count * area.getWidth());
  // An automatic knob sits on the route's altitude at its sample.
  mouse(EMIE_LMOUSE_PRESSED_DOWN, x, yOf(profile->routeAltitudes[static_cast<size_t>(knob.positionIndex)]));
  ASSERT_NE(panel->getDraggedKnob(), nullptr);
  mouse(EMIE_MOUSE_MOVED, x, yOf(1234));
  EXPECT_NEAR(panel->getDraggedKnob()->locationAltitude, 1219.2, 1e-6);
  // The procedure changes only when the knob is let go.
  EXPECT_EQ(leg.getLocationAltitude(), std::numeric_limits<double>::max());
  mouse(EMIE_LMOUSE_LEFT_UP, x, yOf(1234), false);
  EXPECT_NEAR(leg.getLocationAltitude(), 1219.2, 1e-6);
  EXPECT_EQ(plan->terrain.requests, 2);
  EXPECT_EQ(panel->getDraggedKnob(), nullptr);
  // The new course's profile comes with the knob where it was let go.
  PointCall* raised = plan->terrain.serve(100, 2);
  settle();
  ASSERT_EQ(panel->getShownProfile(), raised);

  // Pulled off sideways it turns automatic at once.
  mouse(EMIE_LMOUSE_PRESSED_DOWN, x, yOf(1219.2));
  ASSERT_NE(panel->getDraggedKnob(), nullptr);
  mouse(EMIE_MOUSE_MOVED, x - 200, yOf(1219.2));
  EXPECT_EQ(leg.getLocationAltitude(), std::numeric_limits<double>::max());
  EXPECT_EQ(panel->getDraggedKnob(), nullptr);
  EXPECT_EQ(plan->terrain.requests, 3);

  // A knob whose profile was replaced while it was held is let go, not used.
  PointCall* automatic = plan->terrain.serve(100, 2);
  settle();
  ASSERT_EQ(panel->getShownProfile(), automatic);
  mouse(EMIE_LMOUSE_PRESSED_DOWN, x, yOf(automatic->routeAltitudes[static_cast<size_t>(knob.positionIndex)]));
  ASSERT_NE(panel->getDraggedKnob(), nullptr);
  leg.setLocationAltitude(900);
  deliverPlanProfile();
  panel->render(area);
  EXPECT_EQ(panel->getDraggedKnob(), nullptr);
}

TEST_F(SideViewPanelTest, PressesSendTheSampleUnderThePointerAndPinchesScale) {
  plan->add({8.0, 50.0}, {8.0, 50.1}, 300, 1300);
  deliverPlanProfile();
  settle();
  const int before = gotoEvents();
  mouse(EMIE_MOUSE_MOVED, area.UpperLeftCorner.X, 200);
  EXPECT_EQ(gotoEvents(), before + 1);
  mouse(EMIE_MOUSE_MOVED, area.UpperLeftCorner.X - 1, 200);
  EXPECT_EQ(gotoEvents(), before + 1);

  panel->getScale().setTop(3000);
  EXPECT_TRUE(touch(2, irrcompat::TouchAction::Pressed, 300, 200));
  touch(0, irrcompat::TouchAction::Pressed, 300, 200);
  touch(1, irrcompat::TouchAction::Pressed, 400, 200);
  touch(1, irrcompat::TouchAction::Moved, 500, 200);
  EXPECT_NEAR(panel->getScale().getTop(), 1500, 1e-9);
  // Two fingers down on one point: no scale at all.
  touch(1, irrcompat::TouchAction::Pressed, 300, 200);
  touch(1, irrcompat::TouchAction::Moved, 350, 200);
  EXPECT_NEAR(panel->getScale().getTop(), 1500, 1e-9);
}

TEST_F(SideViewPanelTest, TheFactoryNamesAndMakesTheKind) {
  SideViewServices views;
  views.flight = flight;
  views.plan = plan->manager.get();
  views.chart = chartSource();
  views.pages = panels.get();
  views.events = &panels->getBroadcast();
  views.messages = &panels->getMessageArea();
  views.shared = &panels->getSharedSettings();
  views.forms = &panels->getForms();
  SideViewPanelFactory factory(context.get(), views);
  EXPECT_EQ(factory.getName(), "SideViewPanel");
  IniFile ini;
  EXPECT_TRUE(factory.setup(&ini, "P1"));
  EXPECT_TRUE(ini.getSection("P1").empty()) << "the side view keeps no option, not even a sensor list";
  std::unique_ptr<IPanel> made(factory.Create());
  EXPECT_EQ(made->getName(), "SideViewPanel");
  EXPECT_EQ(made->factory, &factory);
}

TEST(SideViewShade, TheAircraftFadesWithItsDistanceFromTheRoute) {
  EXPECT_EQ(SideViewPanel::aircraftShade(0), video::SColor(255, 255, 255, 255));
  EXPECT_EQ(SideViewPanel::aircraftShade(4630), video::SColor(255, 127, 127, 127));
  EXPECT_EQ(SideViewPanel::aircraftShade(10000), video::SColor(255, 0, 0, 0));
}

}  // namespace
