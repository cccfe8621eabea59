#include "IDownloadIndicator.h"
#include "ManualClock.h"
#include "PanelManagerFixture.h"
#include "redrawRequest.h"
#include "widgets/FixedWidthFont.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>

#include <vector>

using irr::core::rect;
using irr::video::SColor;

namespace {

struct FixedIndicator : IDownloadIndicator {
  int getDownloadIndicationY() override { return y; }
  int y = 0;
};

// Messages on a 1000 x 700 landscape screen whose menu bar starts at 600 (with the button height 41
// the box's content bottom stands at 600 - 41 - 5 - 4 = 550), with a font of 10 x 10 pixels per
// character, under a hand-driven clock, above one panel that covers the page and takes every event.
class MessageAreaTest : public PanelManagerTest {
 protected:
  void SetUp() override {
    skin()->setFont(&font);
    addPanel(0, 0, "page", 0, 0, 1, 1);
    load();
  }
  void TearDown() override { skin()->setFont(device->getGUIEnvironment()->getBuiltInFont()); }
  irr::gui::IGUISkin* skin() { return device->getGUIEnvironment()->getSkin(); }

  const MessageArea& area() const { return panels->getMessageArea(); }
  // The redraw request is the program's one: a timed ask an earlier test of this program left is
  // taken by moving the clock past it, and the test goes on from that time.
  void startWithoutRedrawRequests() {
    clock.advanceSecs(86400);
    takeRedrawRequest();
  }
  // Whether the event receiver keeps a pointer event at the place away from the engine's GUI,
  // which it does exactly while the box is drawn there.
  bool boxDrawnAt(int x, int y) {
    const bool kept = receiver->OnEvent(mouseAt(irr::EMIE_MOUSE_MOVED, x, y));
    receiver->clear();
    return kept;
  }
  // Whether the page's panel saw the event, which the manager routed.
  bool reachesPanel(const irr::SEvent& event) {
    const int before = log.count("page.event");
    panels->processEvent(event);
    return log.count("page.event") > before;
  }

  ManualClock clock{100.0};
  FixedWidthFont font{10, 10};
  char owners[3] = {};
};

TEST_F(MessageAreaTest, MessagesShareOneBoxInKeyOrderColouredByTheMostUrgentClass) {
  panels->getMessageArea().setMessage(&owners[1], std::wstring(L"second"), IPanelMessages::RED, 5000);
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"first"), IPanelMessages::GREY, 5000);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxText(), L"first\nsecond");
  EXPECT_EQ(area().getBoxColor(), SColor(0xc8ff0000));
  EXPECT_EQ(area().getBoxRectangle(), rect<int>(465, 525, 540, 555));
  EXPECT_TRUE(boxDrawnAt(500, 540));
  EXPECT_FALSE(boxDrawnAt(500, 560));

  // A class beyond the table counts as the most urgent in it, and one below it as the least.
  panels->getMessageArea().removeMessage(&owners[1]);
  panels->getMessageArea().setMessage(&owners[2], std::string("third"),
                                      static_cast<IPanelMessages::MESSAGECOLOR>(7), 5000);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxColor(), SColor(0xc8ff0000));
  panels->getMessageArea().removeAllMessages();
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"low"),
                                      static_cast<IPanelMessages::MESSAGECOLOR>(-4), 5000);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxColor(), SColor(0x8000ff00));
}

TEST_F(MessageAreaTest, MessagesExpireAndTheBoxFadesOutInItsLastSecond) {
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"brief"), IPanelMessages::YELLOW, 0);
  panels->getMessageArea().setMessage(&owners[1], std::wstring(L"lasting"), IPanelMessages::GREEN, -1);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxText(), L"brief\nlasting");

  clock.advanceMs(1);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getMessages().size(), 1u);
  EXPECT_EQ(area().getBoxText(), L"lasting");

  clock.advanceMs(3600000);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxText(), L"lasting");
  panels->getMessageArea().removeMessage(&owners[1]);

  // The last box stays one second, its alpha shrinking with the time left from frame to frame.
  clock.advanceMs(500);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxColor().getAlpha(), 64u);
  clock.advanceMs(250);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxColor().getAlpha(), 16u);
  EXPECT_TRUE(boxDrawnAt(500, 540));
  clock.advanceMs(251);
  panels->getMessageArea().renderMessage();
  EXPECT_FALSE(area().isBoxShown());
  EXPECT_FALSE(boxDrawnAt(500, 540));
}

TEST_F(MessageAreaTest, AMessageOfTheSameOwnerReplacesTheOldOneAndStartsAnew) {
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"old"), IPanelMessages::RED, 1000);
  clock.advanceMs(800);
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"new"), IPanelMessages::GREEN, 1000);
  clock.advanceMs(800);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxText(), L"new");
  EXPECT_EQ(area().getBoxColor(), SColor(0x8000ff00));
}

TEST_F(MessageAreaTest, WhileMessagesAreNotAcceptedNewOnesAreIgnoredAndOldOnesStay) {
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"before"), IPanelMessages::GREEN, -1);
  panels->getMessageArea().setAcceptMessagesEnabled(false);
  panels->getMessageArea().setMessage(&owners[1], std::wstring(L"wide"), IPanelMessages::GREEN, -1);
  panels->getMessageArea().setMessage(&owners[2], std::string("narrow"), IPanelMessages::GREEN, -1);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxText(), L"before");
}

TEST_F(MessageAreaTest, DisabledMessagesAreKeptAndExpireButNeitherShowNorTakeTaps) {
  config.set("", "messagesDisabled", "1");
  panels->unload();
  panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"quiet"), IPanelMessages::RED, 100);
  panels->getMessageArea().renderMessage();
  EXPECT_FALSE(boxDrawnAt(500, 540));
  EXPECT_TRUE(reachesPanel(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 540)));
  clock.advanceMs(101);
  panels->getMessageArea().renderMessage();
  EXPECT_TRUE(area().getMessages().empty());
}

TEST_F(MessageAreaTest, AWindowOverTheBoxHidesItUntilItCloses) {
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"covered"), IPanelMessages::GREY, -1);
  irr::gui::IGUIWindow* dialog = device->getGUIEnvironment()->addWindow(rect<int>(400, 520, 600, 545));
  panels->getMessageArea().renderMessage();
  EXPECT_FALSE(boxDrawnAt(500, 540));
  dialog->remove();
  panels->getMessageArea().renderMessage();
  EXPECT_TRUE(boxDrawnAt(500, 540));
}

TEST_F(MessageAreaTest, TheBoxStaysAboveReservedBandsAndTheDownloadIndicator) {
  const struct {
    int reservedTop, reservedBottom, indicator;
    rect<int> box;
  } cases[] = {
      {700, 0, 700, {490, 535, 515, 555}},    // nothing reserved
      {540, 620, 700, {490, 516, 515, 536}},  // the content bottom moves to 540 - 5 - 4
      {100, 200, 700, {490, 535, 515, 555}},  // a band above the box changes nothing
      {300, 690, 700, {490, 276, 515, 296}},  // a band around the box
      {700, 0, 400, {490, 376, 515, 396}},    // above the download indicator
  };
  FixedIndicator indicator;
  panels->getMessageArea().setDownloadIndicator(&indicator);
  for (const auto& c : cases) {
    panels->getMessageArea().clearNonMessageYArea();
    panels->getMessageArea().updateNonMessageYArea(c.reservedTop, c.reservedBottom);
    indicator.y = c.indicator;
    panels->getMessageArea().setMessage(L"x", SColor(0xff00ff00), SColor(0xff000000), 1000, false);
    EXPECT_EQ(area().getBoxRectangle(), c.box) << c.reservedTop << "-" << c.reservedBottom << " " << c.indicator;
  }
  panels->getMessageArea().setDownloadIndicator(nullptr);

  // Reservations last only while they are renewed: every page drawing drops them after a second.
  panels->getMessageArea().updateNonMessageYArea(540, 620);
  clock.advanceMs(1100);
  panels->Render();
  panels->getMessageArea().setMessage(L"x", SColor(0xff00ff00), SColor(0xff000000), 1000, false);
  EXPECT_EQ(area().getBoxRectangle(), rect<int>(490, 535, 515, 555));
}

// A box that would lie across the border between two panels side by side (a flight display and a
// map) goes wholly into one of them; a border away from the box moves nothing.
TEST_F(MessageAreaTest, TheBoxLiesWhollyInOnePanelOfThePage) {
  const std::wstring warning = L"Altitude Warning: 0 ft above dest.";  // 340 pixels of text
  const struct {
    double border;
    rect<int> box;
  } cases[] = {
      {0.5, {573, 535, 928, 555}},  // across the middle: into the right half, 500 to 1000
      {0.4, {523, 535, 878, 555}},  // the right panel is nearer the middle
      {0.6, {123, 535, 478, 555}},  // the left panel is nearer the middle
      {0.1, {325, 535, 680, 555}},  // a border away from the box: it stays in the middle
  };
  for (const auto& c : cases) {
    panels->unload();
    addPanel(0, 0, "left", 0, 0, c.border, 1);
    addPanel(1, 0, "right", c.border, 0, 1, 1);
    load();
    panels->Render();
    panels->getMessageArea().setMessage(warning, SColor(0xffff0000), SColor(0xffffffff), 1000, false);
    EXPECT_EQ(area().getBoxRectangle(), c.box) << c.border;
  }
}

TEST_F(MessageAreaTest, ABoxWithACloseButtonLeavesRoomForItBelowTheText) {
  panels->getMessageArea().setMessage(L"x", SColor(0xff00ff00), SColor(0xff000000), 1000, true);
  // 10 pixels of text and a button of 41 + 10 above the content bottom at 550.
  EXPECT_EQ(area().getBoxRectangle(), rect<int>(490, 484, 515, 555));
  EXPECT_EQ(area().getTextRectangle(), rect<int>(495, 489, 505, 499));
}

TEST_F(MessageAreaTest, ATapInTheBoxDismissesEveryMessageAndAReleaseOutsideKeepsThem) {
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"tap me"), IPanelMessages::GREY, -1);
  panels->getMessageArea().renderMessage();
  EXPECT_TRUE(reachesPanel(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 100, 100)));
  EXPECT_TRUE(reachesPanel(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 500, 540)));

  EXPECT_FALSE(reachesPanel(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 540)));
  EXPECT_FALSE(reachesPanel(mouseAt(irr::EMIE_MOUSE_MOVED, 100, 100)));
  EXPECT_FALSE(reachesPanel(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 100, 100)));
  EXPECT_TRUE(area().isBoxShown());
  // The press ended with its release: the pointer reaches the panels again.
  EXPECT_TRUE(reachesPanel(mouseAt(irr::EMIE_MOUSE_MOVED, 120, 100)));

  EXPECT_FALSE(reachesPanel(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 540)));
  EXPECT_FALSE(reachesPanel(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 501, 541)));
  EXPECT_FALSE(area().isBoxShown());
  EXPECT_TRUE(area().getMessages().empty());
  EXPECT_TRUE(reachesPanel(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 500, 540)));
}

// A sensor that is not heard from repeats its "Connection lost." in every frame: the same message
// again asks for no frame, or the program would draw without pause; another text does.
TEST_F(MessageAreaTest, TheSameMessageAgainAsksForNoFrame) {
  startWithoutRedrawRequests();
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"Connection lost."), IPanelMessages::RED, -1);
  EXPECT_TRUE(takeRedrawRequest());
  panels->getMessageArea().renderMessage();
  takeRedrawRequest();
  for (int frame = 0; frame < 3; ++frame) {
    panels->getMessageArea().setMessage(&owners[0], std::wstring(L"Connection lost."), IPanelMessages::RED, -1);
    panels->getMessageArea().renderMessage();
    EXPECT_FALSE(takeRedrawRequest()) << frame;
  }
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"Connection established."),
                                      IPanelMessages::GREEN, 10000);
  EXPECT_TRUE(takeRedrawRequest());
}

// A loop draws only when asked: a message asks when it comes, when it expires and at every pass of
// its box's fade, and a still box in between asks for nothing. Drawn that seldom, the box still
// fades out from the moment its messages went, as it does when drawn at every pass.
TEST_F(MessageAreaTest, AStillScreenIsDrawnAgainWhenAMessageComesExpiresOrFades) {
  startWithoutRedrawRequests();
  panels->getMessageArea().setMessage(&owners[0], std::wstring(L"brief"), IPanelMessages::GREY, 5000);
  EXPECT_TRUE(takeRedrawRequest());
  panels->getMessageArea().renderMessage();
  EXPECT_FALSE(takeRedrawRequest());
  clock.advanceMs(5000);
  EXPECT_FALSE(takeRedrawRequest());
  clock.advanceMs(1);
  EXPECT_TRUE(takeRedrawRequest());

  panels->getMessageArea().renderMessage();
  EXPECT_TRUE(area().getMessages().empty());
  EXPECT_TRUE(area().isBoxShown());
  EXPECT_TRUE(takeRedrawRequest());
  clock.advanceMs(500);
  panels->getMessageArea().renderMessage();
  EXPECT_EQ(area().getBoxColor().getAlpha(), 100u);
  EXPECT_TRUE(takeRedrawRequest());
  clock.advanceMs(501);
  panels->getMessageArea().renderMessage();
  EXPECT_FALSE(area().isBoxShown());
  EXPECT_TRUE(takeRedrawRequest());
  panels->getMessageArea().renderMessage();
  EXPECT_FALSE(takeRedrawRequest());

  // A message that lasts until removed, removed after a long still minute.
  panels->getMessageArea().setMessage(&owners[1], std::wstring(L"lasting"), IPanelMessages::GREEN, -1);
  panels->getMessageArea().renderMessage();
  takeRedrawRequest();
  clock.advanceMs(60000);
  EXPECT_FALSE(takeRedrawRequest());
  panels->getMessageArea().removeMessage(&owners[1]);
  EXPECT_TRUE(takeRedrawRequest());
  panels->getMessageArea().renderMessage();
  EXPECT_TRUE(area().isBoxShown());
  EXPECT_TRUE(takeRedrawRequest());
}

TEST_F(MessageAreaTest, ABoxOfItsOwnAsksForItsFadeInItsLastSecond) {
  startWithoutRedrawRequests();
  panels->getMessageArea().setMessage(L"x", SColor(0xff00ff00), SColor(0xff000000), 3000, false);
  EXPECT_TRUE(takeRedrawRequest());
  panels->getMessageArea().renderMessage();
  EXPECT_FALSE(takeRedrawRequest());
  clock.advanceMs(1999);
  EXPECT_FALSE(takeRedrawRequest());
  clock.advanceMs(1);
  EXPECT_TRUE(takeRedrawRequest());
  panels->getMessageArea().renderMessage();
  EXPECT_TRUE(takeRedrawRequest());
  // Hidden meanwhile by a form, it asks once on each change and not while hidden.
  panels->getMessageArea().setMessagesBlocked(true);
  EXPECT_TRUE(takeRedrawRequest());
  panels->getMessageArea().renderMessage();
  EXPECT_FALSE(takeRedrawRequest());
  panels->getMessageArea().setMessagesBlocked(false);
  EXPECT_TRUE(takeRedrawRequest());
}

}  // namespace
