/*
 * Checks who receives an input event or a notification in the panel manager, and in what order, by
 * comparing the calls that fake panels, menu, weather and details page write to a shared log.
 * Events are either routed directly and judged by the calls they cause, or queued at the receiver
 * for the blocking loops of the details page and the manual. Those loops return only when
 * something ends them, so the click or screen change has to be prepared before the loop is
 * entered. Later tests cover the overlays, the input lock, broadcasts and which manual pages may
 * be opened.
 */
#include "IManualView.h"
#include "IrrCompat.h"
#include "PanelManagerFixture.h"
#include "PanelManagerNotices.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

#include <vector>

using irr::core::rect;

namespace {

// Two overlapping panels on page 0 ("under" first, "over" second) and one on page 1.
class InputRoutingTest : public PanelManagerTest {
 protected:
  // Positions are fractions of the screen, so 500,300 on the 1000 by 700 screen lies in both
  // "under" and "over", while 100,100 lies in "under" only. The log is cleared because loading may
  // write to it too.
  void SetUp() override {
    addPanel(0, 0, "under", 0, 0, 1, 1);
    addPanel(1, 0, "over", 0.25, 0.25, 0.75, 0.75);
    addPanel(2, 1, "elsewhere", 0, 0, 1, 1);
    load();
    log.calls.clear();
  }
  // Returns only the calls caused by this one event, since the log is emptied first.
  std::vector<std::string> route(const irr::SEvent& event) {
    log.calls.clear();
    panels->processEvent(event);
    return log.calls;
  }
  // Leaves the event with the receiver, to be taken by a loop that runs later, instead of handing
  // it to the manager now.
  void queue(const irr::SEvent& event) { receiver->OnEvent(event); }
};

TEST_F(InputRoutingTest, ThePanelDrawnLastSeesAnEventFirstAndMayKeepIt) {
  const irr::SEvent tap = mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 300);
  EXPECT_EQ(route(tap), (std::vector<std::string>{"over.event", "under.event", "weather.event"}));
  panel("over")->passesOn = false;
  EXPECT_EQ(route(tap), std::vector<std::string>{"over.event"});
  // The menu is asked before the panels: when it keeps the event, not even "over" sees it.
  menu->passesOn = false;
  EXPECT_TRUE(route(tap).empty());
}

TEST_F(InputRoutingTest, TheInputLockKeepsPointerEventsButNotKeysFromThePanels) {
  panels->setLock(true);
  EXPECT_EQ(route(keyEvent(irr::KEY_KEY_A)), (std::vector<std::string>{"over.event", "under.event", "weather.event"}));
  EXPECT_TRUE(route(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 300)).empty());
  EXPECT_TRUE(route(irrcompat::makeTouchEvent({1, 500, 300, irrcompat::TouchAction::Pressed})).empty());
  panels->setLock(false);
  EXPECT_EQ(route(irrcompat::makeTouchEvent({1, 500, 300, irrcompat::TouchAction::Pressed})).size(), 3u);
}

TEST_F(InputRoutingTest, OverADialogThePanelsSeeNoPointerButTheWheelStillZooms) {
  device->getGUIEnvironment()->addWindow(rect<int>(400, 200, 600, 400));
  EXPECT_TRUE(route(mouseAt(irr::EMIE_MOUSE_MOVED, 500, 300)).empty());
  EXPECT_TRUE(route(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 300)).empty());
  // Over the dialog the wheel becomes a zoom call to the panels of the current page, in drawing
  // order and without an ordinary event. A negative wheel step gives zoom0, a positive one zoom1.
  EXPECT_EQ(route(mouseAt(irr::EMIE_MOUSE_WHEEL, 500, 300, -1)), (std::vector<std::string>{"under.zoom0", "over.zoom0"}));
  EXPECT_EQ(route(mouseAt(irr::EMIE_MOUSE_WHEEL, 100, 100, 1)).front(), "under.zoom1");
  EXPECT_EQ(route(mouseAt(irr::EMIE_MOUSE_MOVED, 100, 100)).size(), 3u);
}

// The pointer is over a dialog where a visible element or a visible descendant reached through
// visible elements holds it, edges included; a child may lie outside its parent.
TEST_F(InputRoutingTest, ThePointerIsOverAVisibleElementOrItsVisibleDescendants) {
  irr::gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  irr::gui::IGUIWindow* window = environment->addWindow(rect<int>(100, 100, 200, 200));
  // The rectangle is relative to the window at 100,100, so on screen the button covers 250,100 to
  // 280,130. The point 260,110 is therefore on the button but outside its parent.
  irr::gui::IGUIButton* outside = environment->addButton(rect<int>(150, 0, 180, 30), window);
  struct Case {
    bool windowShown, childShown;
    int x, y;
    bool over;
  } cases[] = {
      {true, true, 100, 100, true},  {true, true, 200, 200, true},  {true, true, 201, 150, false},
      {true, true, 260, 110, true},  {true, false, 260, 110, false}, {false, true, 150, 150, false},
      {false, true, 260, 110, false},
  };
  // The element's own visibility decides for everything below it: with the window hidden, its
  // shown button at 260,110 does not count either.
  for (const Case& c : cases) {
    window->setVisible(c.windowShown);
    outside->setVisible(c.childShown);
    EXPECT_EQ(PanelManager::isVisibleGUIElementAtMousePosition(window, {c.x, c.y}), c.over)
        << c.x << "," << c.y << " window " << c.windowShown << " child " << c.childShown;
  }
}

TEST_F(InputRoutingTest, ATapOnAnOverlaySwitchesBothOverlaysBetweenSmallAndNormal) {
  rect<int> custom(10, 20, 110, 120);
  panels->getOverlays().setAttitudeIndicatorOverlay(true, &custom);
  panels->getOverlays().setCompassOverlay(true, nullptr);
  // The press at 50,50 lies in the custom rectangle and still reaches the panels; only the release
  // that follows it is kept and switches the size.
  EXPECT_EQ(route(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 50, 50)).size(), 3u);
  EXPECT_TRUE(route(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 50, 50)).empty());
  // The fakes record their rectangle when drawn, so the new size shows only after rendering.
  panels->RenderAfterGUI();
  const int k = static_cast<int>(1.75 * context->getRecommendedButtonHeight());
  // The small overlays are squares of side k in the bottom right corner, the compass to the left
  // of the attitude indicator.
  EXPECT_EQ(attitude->lastRect, rect<int>(1000 - k, 700 - k, 1000, 700));
  EXPECT_EQ(compass->lastRect, rect<int>(1000 - 2 * k, 700 - k, 1000 - k, 700));

  // The press on the small attitude overlay goes on; its release switches back and is kept.
  EXPECT_EQ(route(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 995, 695)).size(), 3u);
  EXPECT_TRUE(route(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 995, 695)).empty());
  panels->RenderAfterGUI();
  EXPECT_EQ(attitude->lastRect, custom);
  // A release without a press on an overlay is an ordinary event.
  EXPECT_EQ(route(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 50, 50)).size(), 3u);
}

TEST_F(InputRoutingTest, PanelEventsGoToThePanelsOfTheCurrentPageOrOfAllPages) {
  // The last argument limits the event to the current page; with false, "elsewhere" on page 1 gets
  // it as well.
  panels->getBroadcast().emitPanelEvent("gotoPos", {}, true);
  EXPECT_EQ(log.endingWith(".gotoPos"), (std::vector<std::string>{"under.gotoPos", "over.gotoPos"}));
  log.calls.clear();
  panels->getBroadcast().emitPanelEvent("gotoPos", {}, false);
  EXPECT_EQ(log.endingWith(".gotoPos"), (std::vector<std::string>{"under.gotoPos", "over.gotoPos", "elsewhere.gotoPos"}));
}

// Dialogs of the libraries below the panels draw the panels' top layer and tell them of a changed
// chart through the notices.
TEST_F(InputRoutingTest, TheNoticesOfLowerLibrariesReachThePanels) {
  PanelManagerNotices notices(panels.get());
  notices.onChartChanged();
  // The four are the three panels, whatever their page, and the weather.
  EXPECT_EQ(log.endingWith(".OnChartChanged").size(), 4u);
  log.calls.clear();
  notices.renderAfterGUI();
  // No overlay is switched on here, so the menu is the only one to draw.
  EXPECT_EQ(log.calls, std::vector<std::string>{"menu.renderAfterGUI"});
}

TEST_F(InputRoutingTest, NotificationsReachEveryPanelWhateverItsPage) {
  panels->getBroadcast().OnChartChanged();
  // Notifications go out in the order the panels were added, the reverse of the order in which
  // "over" and "under" see an event.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"under.OnChartChanged", "over.OnChartChanged",
                                                 "elsewhere.OnChartChanged", "weather.OnChartChanged"}));
  log.calls.clear();
  panels->getBroadcast().hideAllPanelGUI();
  EXPECT_EQ(log.calls.size(), 3u);
  log.calls.clear();
  panels->getBroadcast().OnSensorChanged();
  EXPECT_EQ(log.calls, std::vector<std::string>{"menu.OnSensorChanged"});

  // Before the first load there is no menu to tell.
  PanelManager fresh(context.get(), services);
  log.calls.clear();
  fresh.getBroadcast().OnSensorChanged();
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(InputRoutingTest, TheManualCoversThePanelsUntilItsOkButtonIsClicked) {
  irr::gui::IGUIButton* back = device->getGUIEnvironment()->addButton(rect<int>(0, 0, 10, 10));
  receiver->setBackButton(back);
  panels->getForms().setManualVisible();
  EXPECT_TRUE(panels->getForms().isManualVisible());
  // Opening the manual puts its own button in the receiver's place for the back button. Closing
  // must restore the earlier one, or the back key would point to a button of a closed manual.
  EXPECT_NE(receiver->getBackButton(), back);
  EXPECT_TRUE(route(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 300)).empty());

  irr::SEvent click{};
  click.EventType = irr::EET_GUI_EVENT;
  click.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
  // While the manual is open, the receiver's back button is the manual's OK button.
  click.GUIEvent.Caller = receiver->getBackButton();
  panels->processEvent(click);
  EXPECT_FALSE(panels->getForms().isManualVisible());
  EXPECT_EQ(receiver->getBackButton(), back);
  EXPECT_EQ(route(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 301)).size(), 3u);
}

TEST_F(InputRoutingTest, TheDetailsPageRunsUntilItIsLeftAndHoldsThePanelsMeanwhile) {
  // Press and release are queued first because showDetails does not return until the page is left;
  // without them nothing here would end its loop.
  queue(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 300));
  queue(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 500, 300));
  panels->showDetails(-9999999);
  EXPECT_EQ(log.count("details.show-9999999"), 1);
  EXPECT_EQ(log.count("under.OnHideGUI"), 1);
  // The press reached only the open page; the release closed it.
  EXPECT_EQ(log.count("over.event"), 1);
  EXPECT_EQ(log.count("details.OnHideGUI"), 1);
  // On return the menu is shown again and the lock on resizing is released.
  EXPECT_TRUE(menu->visible);
  EXPECT_FALSE(context->isResizeLocked());
}

TEST_F(InputRoutingTest, WithoutADetailsPageNothingIsHidden) {
  panels->unload();
  // The maker has to be replaced before the new manager is built from these services.
  services.makeDetailsPanel = [](Context*, const PanelServices*, std::function<IChart*()>) { return nullptr; };
  panels = std::make_unique<PanelManager>(context.get(), services);
  panels->addPanelFactory(new FakePanelFactory("F0", &log));
  panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
  log.calls.clear();
  // No event is queued, so this call returns only because no loop is started without a page.
  panels->showDetails(3);
  EXPECT_TRUE(menu->visible);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(InputRoutingTest, APendingScreenChangeClosesTheDetailsPageAsIfItWereLeft) {
  // The screen change is the only thing pending, so it alone must end the loop, with the same
  // clean-up as leaving by a click.
  device->getVideoDriver()->OnResize(irr::core::dimension2du(700, 1000));
  panels->showDetails(1);
  EXPECT_EQ(log.count("details.OnHideGUI"), 1);
  EXPECT_TRUE(menu->visible);
  EXPECT_FALSE(context->isResizeLocked());
}

TEST_F(InputRoutingTest, TheManualsLoopEndsWithTheManualAndDropsEveryMessage) {
  // Only the address of this variable matters; it identifies the owner of the message.
  char owner = 0;
  panels->getMessageArea().setMessage(&owner, std::wstring(L"gone"), IPanelMessages::GREY, -1);
  // With no manual open the loop ends at once, yet the messages are dropped and new ones are
  // accepted afterwards.
  panels->getForms().blockForManualExit();
  EXPECT_TRUE(panels->getMessageArea().getMessages().empty());
  EXPECT_TRUE(panels->getMessageArea().isAcceptMessagesEnabled());

  panels->getForms().setManualVisible();
  irr::SEvent click{};
  click.EventType = irr::EET_GUI_EVENT;
  click.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
  // The click can only be built after the manual is opened, when the receiver's back button has
  // become the manual's.
  click.GUIEvent.Caller = receiver->getBackButton();
  queue(click);
  panels->getForms().blockForManualExit();
  EXPECT_FALSE(panels->getForms().isManualVisible());
  EXPECT_FALSE(context->isResizeLocked());
}

TEST_F(InputRoutingTest, APendingScreenChangeClosesTheManual) {
  irr::gui::IGUIButton* back = device->getGUIEnvironment()->addButton(rect<int>(0, 0, 10, 10));
  receiver->setBackButton(back);
  panels->getForms().setManualVisible();
  device->getVideoDriver()->OnResize(irr::core::dimension2du(700, 1000));
  panels->getForms().blockForManualExit();
  EXPECT_FALSE(panels->getForms().isManualVisible());
  // Closing through a screen change restores the earlier back button just as the OK button does.
  EXPECT_EQ(receiver->getBackButton(), back);
  EXPECT_FALSE(context->isResizeLocked());
}

TEST_F(InputRoutingTest, ManualPagesCannotLeaveTheirFolder) {
  WidgetHarness ui(device);
  context->skin = ui.skin;
  irr::gui::IGUIElement* root = device->getGUIEnvironment()->getRootGUIElement();
  const size_t before = root->getChildren().size();
  // Covers a path that climbs out at once, one that climbs out after entering a folder, the bare
  // parent and an empty name. A refused page adds no element to the GUI root.
  for (const char* page : {"../data/config.ini", "sub/../../secret.aml", "..", ""}) {
    panels->getForms().gotoAMLManualPage(page);
    EXPECT_EQ(root->getChildren().size(), before) << page;
  }
  EXPECT_NE(diagnostics.take().find("refused page outside the manual: ../data/config.ini"), std::string::npos);

  // A page in a subfolder of the manual is allowed, and opening it adds exactly one element to the
  // root.
  tmp.write("media/amlDoc/sub/page.aml", "<text>Hello</text>");
  panels->getForms().gotoAMLManualPage("sub/page.aml");
  EXPECT_EQ(root->getChildren().size(), before + 1);
  EXPECT_NE(diagnostics.take().find("goto aml: sub/page.aml\n"), std::string::npos);
  // The harness clears the GUI, the manager's manual window with it.
  panels.reset();
  // The context outlives the local harness, so it must not keep the harness's skin.
  context->skin = nullptr;
}

}  // namespace
