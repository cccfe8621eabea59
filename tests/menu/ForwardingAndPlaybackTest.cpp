/*
 * Drives the forwarding window and the playback window through a MenuScreen with taps, key presses
 * and events, then checks the sensor hub, the stored ini file and the texts shown. The fixture
 * gives the hub two stub factories before the menu loads. A test then picks a factory by its place
 * in the list, and the stub's answer to setup decides whether a forwarder comes to be. The
 * playback tests check the static conversions of speed and position first and then the same rules
 * at work in a loaded menu.
 */
#include "CMBox.h"
#include "ForwardingWindow.h"
#include "ISensorForwarder.h"
#include "ISensorForwarderFactory.h"
#include "MenuScreen.h"
#include "PlaybackWindow.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIScrollBar.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

namespace {

struct NamedForwarder : ISensorForwarder {
  explicit NamedForwarder(std::string name) : name(std::move(name)) {}
  void forward(ISensor*) override {}
  void setForwardPeriod(int) override {}
  std::string getName() override { return name; }
  void setPause(bool pausing) override { paused = pausing; }
  std::string name;
  // Starts as paused, so a false value after adding proves that setPause(false) was called.
  bool paused = true;
};

// Its set-up is confirmed or cancelled as the test says, and stored under "target".
struct StoringFactory : ISensorForwarderFactory {
  explicit StoringFactory(std::string name) : name(std::move(name)) {}
  bool setup() override { return confirms; }
  bool saveSetupToIni(IniFile* ini, const std::string& section) override {
    ini->set(section, "target", "127.0.0.1");
    return true;
  }
  // Makes a new object on each call and keeps no pointer to it. The suffix tells the entry in the
  // list of forwarders from the method it came from: "UDP" gives "UDP forwarder".
  ISensorForwarder* Create() override { return new NamedForwarder(name + " forwarder"); }
  std::string getName() override { return name; }
  std::string name;
  bool confirms = true;
};

class ForwardingTest : public ::testing::Test {
 protected:
  ForwardingTest() {
    // The order matters: Recorder becomes entry 0 of the method list and UDP entry 1, and the
    // tests select methods by these numbers.
    screen.sensors->getForwarders().addSensorForwarderFactory(recorder = new StoringFactory("Recorder"));
    screen.sensors->getForwarders().addSensorForwarderFactory(udp = new StoringFactory("UDP"));
    screen.load();
    window = screen.menu->getForwardingWindow();
  }
  // F10, Escape and the set-up list's "Forwarding", as a pilot opens it.
  void open() {
    screen.press(irr::KEY_F10);
    screen.press(irr::KEY_ESCAPE);
    // The index counts from zero, so this is the seventh entry; a change in the list's order has
    // to be followed here.
    screen.tap(screen.menu->getSetupChooser().getButtons().at(6));
  }

  MenuScreen screen;
  // The fixture does not delete the factories it hands to the hub; it keeps these pointers so that
  // a test can change a stub's answer later.
  StoringFactory* recorder = nullptr;
  StoringFactory* udp = nullptr;
  ForwardingWindow* window = nullptr;
};

// The add button is tapped three times: with no method chosen, with a cancelled set-up and with a
// confirmed one. Only the last adds a forwarder, so the count reads 0, 0, 1.
TEST_F(ForwardingTest, AddingAfterAConfirmedSetUpStoresTheForwarder) {
  open();
  ASSERT_TRUE(window->getWindow()->isVisible());
  ASSERT_EQ(window->getMethods()->getItemCount(), 2u);
  EXPECT_EQ(std::wstring(window->getMethods()->getListItem(1)), L"UDP");
  screen.tap(window->getAddButton());  // no method chosen: nothing
  EXPECT_EQ(screen.sensors->getForwarders().getSensorForwarderCount(), 0);

  window->getMethods()->setSelected(1);
  udp->confirms = false;
  screen.tap(window->getAddButton());
  EXPECT_EQ(screen.sensors->getForwarders().getSensorForwarderCount(), 0);
  udp->confirms = true;
  screen.tap(window->getAddButton());
  ASSERT_EQ(screen.sensors->getForwarders().getSensorForwarderCount(), 1);
  EXPECT_FALSE(static_cast<NamedForwarder*>(screen.sensors->getForwarders().getSensorForwarder(0))->paused);
  EXPECT_EQ(std::wstring(window->getForwarders()->getListItem(0)), L"UDP forwarder");
  // The file is read anew from disk, so this shows that the set-up was written and not just kept
  // in memory. The first forwarder has section F0, and the value matches the place of the chosen
  // factory, 1 for UDP.
  EXPECT_EQ(IniFile(screen.tmp.file("data/config.ini")).get("F0", "ForwarderFactory"), "1");
  EXPECT_TRUE(screen.menu->getBarButton(1)->isEnabled());
}

TEST_F(ForwardingTest, RemovingAsksFirstAndOnlyWithAForwarderChosen) {
  open();
  window->getMethods()->setSelected(0);
  screen.tap(window->getAddButton());
  // Selecting by setSelected sends no GUI event, so a frame is rendered before the button's
  // visibility is read.
  screen.menu->render(irr::core::rect<int>());
  EXPECT_FALSE(window->getRemoveButton()->isVisible());
  window->getForwarders()->setSelected(0);
  screen.menu->render(irr::core::rect<int>());
  ASSERT_TRUE(window->getRemoveButton()->isVisible());
  screen.tap(window->getRemoveButton());
  ASSERT_NE(window->getRemovalBox(), nullptr);
  // The tap on the question lies beside the window, which it closes.
  screen.tap(window->getRemovalBox()->getNegativeButton());
  EXPECT_EQ(screen.sensors->getForwarders().getSensorForwarderCount(), 1);
  EXPECT_EQ(window->getRemovalBox(), nullptr);
  // The window was closed by the tap on the question, so it is opened again and the entry chosen
  // anew before the second question is answered with yes.
  open();
  window->getForwarders()->setSelected(0);
  screen.menu->render(irr::core::rect<int>());
  screen.tap(window->getRemoveButton());
  ASSERT_NE(window->getRemovalBox(), nullptr);
  screen.tap(window->getRemovalBox()->getPositiveButton());
  EXPECT_EQ(screen.sensors->getForwarders().getSensorForwarderCount(), 0);
  EXPECT_EQ(window->getForwarders()->getItemCount(), 0u);
}

TEST(Playback, SpeedsTextsAndPositions) {
  float speed = 1.0f;
  std::vector<std::wstring> shown;
  // Each step is slower than the one before and starts from its result, which the assignment
  // inside the call carries on: 1, 0.6, 0.4, 0.3, 0.25.
  for (bool faster : {false, false, false, false}) shown.push_back(PlaybackWindow::speedText(speed = PlaybackWindow::nextSpeed(speed, faster)));
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"0.6", L"0.4", L"0.3", L"0.25"}));
  EXPECT_EQ(PlaybackWindow::nextSpeed(0.6f, true), 1.0f);  // 1.2 cut
  EXPECT_EQ(PlaybackWindow::nextSpeed(8.0f, false), 4.0f);  // 4.1 cut
  // At most two decimals are shown, and zeros at the end are left out: 0.125 reads 0.12 and 1.0
  // reads 1.
  EXPECT_EQ(PlaybackWindow::speedText(0.125f), L"0.12");
  EXPECT_EQ(PlaybackWindow::speedText(0.2125f), L"0.21");
  EXPECT_EQ(PlaybackWindow::speedText(10.5f), L"10.5");
  EXPECT_EQ(PlaybackWindow::speedText(1.0f), L"1");
  // Positions run from 1 to 1000 for fractions from 0 to 1. The values fit 1 + 999 times the
  // fraction, so 0.5 gives 500.5 and shows as 501. The way back subtracts 1 and divides by 999.
  EXPECT_EQ(PlaybackWindow::positionOf(0.0f), 1);
  EXPECT_EQ(PlaybackWindow::positionOf(1.0f), 1000);
  EXPECT_EQ(PlaybackWindow::positionOf(0.5f), 501);
  EXPECT_FLOAT_EQ(PlaybackWindow::playPositionOf(500), 499.0f / 999.0f);
}

// The replay's calibration button shows the controls; they drive the hub's replay state.
TEST(Playback, ControlsDriveTheReplay) {
  MenuScreen screen;
  Menu& menu = screen.load();
  PlaybackWindow& window = *menu.getPlaybackWindow();
  menu.showPlaybackGUI();
  ASSERT_TRUE(window.getWindow()->isVisible());

  // Stopping first gives the pause button a state to leave: it reads Play while stopped, and a tap
  // on it starts the replay and turns the text to Pause.
  screen.tap(window.getStopButton());
  EXPECT_EQ(screen.sensors->getPlayback().getPlaybackState(), ISensorPlayback::STOPPED);
  EXPECT_EQ(std::wstring(window.getPauseButton()->getText()), L"Play");
  screen.tap(window.getPauseButton());
  EXPECT_EQ(screen.sensors->getPlayback().getPlaybackState(), ISensorPlayback::PLAYING);
  EXPECT_EQ(std::wstring(window.getPauseButton()->getText()), L"Pause");
  screen.tap(window.getSlowerButton());
  EXPECT_FLOAT_EQ(screen.sensors->getPlayback().getPlaybackSpeed(), 0.6f);
  EXPECT_EQ(std::wstring(window.getSpeedText()->getText()), L"0.6");

  const struct {
    // Each row holds the text typed, the text the box shows afterwards and the bar's position.
    // Numbers are held within 1 to 1000, so -5 becomes 1 and 5000 becomes 1000; text that is no
    // number counts as 1.
    const wchar_t* typed;
    const wchar_t* shown;
    int position;
  } typed[] = {{L"0", L"1", 1}, {L"-5", L"1", 1}, {L"5000", L"1000", 1000}, {L"abc", L"1", 1}, {L"500", L"500", 500}};
  for (const auto& t : typed) {
    // Setting the text from code sends no event, so the edit event is built by hand with the box
    // as its caller.
    window.getPositionBox()->setText(t.typed);
    irr::SEvent edited{};
    edited.EventType = irr::EET_GUI_EVENT;
    edited.GUIEvent.EventType = irr::gui::EGET_EDITBOX_CHANGED;
    edited.GUIEvent.Caller = window.getPositionBox();
    EXPECT_TRUE(menu.processEvent(edited));
    EXPECT_EQ(std::wstring(window.getPositionBox()->getText()), t.shown) << t.typed;
    EXPECT_EQ(window.getPositionBar()->getPos(), t.position) << t.typed;
  }
  // The call that opened the window closes it when it is already shown.
  menu.showPlaybackGUI();
  EXPECT_FALSE(window.getWindow()->isVisible());
}

}  // namespace
