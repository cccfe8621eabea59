/*
 * Checks two links between the panels and the rest of the program. The first test registers the
 * real list of panel kinds and checks that positions and names stay as stored settings expect
 * them. The second sends messages, form openings, sensor changes, events and a help request
 * through PanelManagerNotices and reads the effect on the fixture's manager.
 */
#include "IManualView.h"
#include "PanelManagerFixture.h"
#include "PanelManagerNotices.h"
#include "StandInPanelFactory.h"
#include "panelFactoryList.h"

#include <vector>

namespace {

TEST_F(PanelManagerTest, EveryKindOfPanelHoldsItsStoredPlaceAndName) {
  // A fresh manager, so that the indexes below count from the first kind registered here.
  panels = std::make_unique<PanelManager>(context.get(), services);
  const std::vector<std::string> standIns = registerPanelFactories(
      panels.get(), context.get(), nullptr, chartSource(), {}, standInPanelFactory(context->getIrrlichtDevice()));
  std::vector<IPanelFactory*>& factories = *panels->getPanelFactories();
  // Ends the test on a wrong size, because the checks below index the list up to 21.
  ASSERT_EQ(factories.size(), 22u);
  EXPECT_EQ(standIns.size(), 5u);
  const struct {
    size_t index;
    const char* name;
  } stored[] = {{0, "AttitudeIndicator"}, {2, "2D-Map"},        {3, "3D-Map"},
                {9, "Ground/AirSpeedIndicator"}, {10, "Slip/Skid Indicator"}, {15, "Details"},
                {20, "BarPanel"}, {21, "VideoPanel"}};
  for (const auto& s : stored) EXPECT_EQ(factories[s.index]->getName(), s.name) << s.index;

  addPanel(0, 0, "", 0, 0, 0.5, 1, 2);
  addPanel(1, 0, "", 0.5, 0, 1, 1, 2);
  // The last argument is the index of the kind. 22 is one past the end of the list, so this
  // section gives no panel and two placements remain of three.
  addPanel(2, 0, "", 0, 0, 1, 1, 22);
  load();
  const std::vector<PageLayout::Placement>& placements = panels->getLayout().getPlacements();
  ASSERT_EQ(placements.size(), 2u);
  EXPECT_EQ(placements[0].panel->getName(), "2D-Map");
  EXPECT_EQ(placements[0].panel->factory, factories[2]);
  // One factory makes a separate panel for each section.
  EXPECT_NE(placements[0].panel, placements[1].panel);

  // A kind without options of its own: its set-up only clears the section's sensors.
  IniFile section;
  EXPECT_TRUE(factories[8]->setup(&section, "P9"));
  EXPECT_EQ(section.get("P9", "SensorCount"), "1");
  EXPECT_EQ(section.get("P9", "Sensor0"), "-1");
}

TEST_F(PanelManagerTest, TheLibrariesBelowReachMessagesAndTheManualThroughTheNotices) {
  addPanel(0, 0, "A", 0, 0, 1, 1);
  load();
  PanelManagerNotices notices(panels.get());
  // The address identifies the message's owner, not the value: removeMessage must get the same
  // address to find it.
  const int owner = 0;
  notices.setMessage(&owner, L"Low Battery: 9%", 3, -1);
  // The box is read after this call, which puts the current message into it.
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(panels->getMessageArea().getBoxText(), L"Low Battery: 9%");
  EXPECT_EQ(panels->getMessageArea().getBoxColor(), irr::video::SColor(0xc8ff0000));
  notices.removeMessage(&owner);
  EXPECT_TRUE(panels->getMessageArea().getMessages().empty());

  // Messages stay hidden while any modal form is open, then are as they were before the first.
  for (bool hiddenBefore : {false, true}) {
    panels->getMessageArea().setMessagesBlocked(hiddenBefore);
    // Forms are counted: after two openings the first closing keeps messages hidden, and the
    // second brings back hiddenBefore, whether it was false or true.
    notices.modalFormOpened();
    notices.modalFormOpened();
    notices.modalFormClosed();
    EXPECT_TRUE(panels->getMessageArea().areMessagesBlocked());
    notices.modalFormClosed();
    EXPECT_EQ(panels->getMessageArea().areMessagesBlocked(), hiddenBefore);
    // One closing more than openings must change nothing.
    notices.modalFormClosed();
    EXPECT_EQ(panels->getMessageArea().areMessagesBlocked(), hiddenBefore);
  }
  // The last round ended with messages blocked.
  panels->getMessageArea().setMessagesBlocked(false);

  notices.onSensorsChanged();
  EXPECT_EQ(log.count("menu.OnSensorChanged"), 1);

  // Only an open manual takes the events of a modal screen.
  EXPECT_FALSE(notices.processEvent(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 10, 10)));
  panels->getForms().setManualVisible();
  log.calls.clear();
  EXPECT_TRUE(notices.processEvent(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 10, 10)));
  EXPECT_TRUE(log.calls.empty());

  // The help page is shown in the manual; closing it ends the wait.
  irr::SEvent ok{};
  ok.EventType = irr::EET_GUI_EVENT;
  ok.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
  ok.GUIEvent.Caller = receiver->getBackButton();
  // The click on the back button is sent first because showHelpPage waits for the manual to be
  // closed; this is what lets the call return.
  receiver->OnEvent(ok);
  notices.showHelpPage("CustomSensorSetup.hti");
  EXPECT_EQ(static_cast<FakeManualView*>(panels->getForms().getManualView())->page, "CustomSensorSetup.hti");
  EXPECT_FALSE(panels->getForms().isManualVisible());
}

}  // namespace
