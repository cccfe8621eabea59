/*
 * Works the radio mode window through the menu: F6 opens it, selections, text and taps change it,
 * and FakeRadios records what the receivers are told to do. A test with radios hands them to the
 * screen's sensors before pressing F6, because the window only opens when it finds some. It takes
 * them back at the end, since the radios live on the test's stack and the screen in the fixture
 * outlives them.
 */
#include "CMBox.h"
#include "FakeRadios.h"
#include "MenuScreen.h"
#include "RadioModeWindow.h"

#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

namespace {

class RadioModeTest : public ::testing::Test {
 protected:
  RadioModeTest() {
    screen.load();
    window = screen.menu->getRadioModeWindow();
    // Takes the place of starting a program: the last argument is kept and a default outcome
    // returned, so no browser opens during the tests.
    screen.context->launcher = [this](const std::vector<std::string>& arguments) {
      launched.push_back(arguments.back());
      return LaunchOutcome{};
    };
  }
  irr::gui::IGUIListBox* usage() { return window->getLayout().listBox("listUsage"); }
  irr::gui::IGUIEditBox* frequency() { return window->getLayout().editBox("editFreq"); }
  // The switching message the panels show, empty for none.
  std::wstring message() {
    // Returns within the first round, so only the first message in the area is looked at.
    for (const auto& [owner, content] : screen.panels->getMessageArea().getMessages()) return content.text;
    return L"";
  }

  MenuScreen screen;
  RadioModeWindow* window = nullptr;
  std::vector<std::string> launched;
};

// F6 without radios brings up a box instead of the window. Its negative button goes through the
// launcher once and leaves a message.
TEST_F(RadioModeTest, WithoutRadiosTheWindowStaysClosedAndOffersTheSensorUnit) {
  screen.press(irr::KEY_F6);
  EXPECT_FALSE(window->getWindow()->isVisible());
  CMBox* box = screen.menu->getNoRadioBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(std::wstring(box->getTextElement()->getText()), L"Error: No radios connected (Brimolith required).");
  screen.tap(box->getNegativeButton());
  EXPECT_EQ(launched.size(), 1u);
  EXPECT_EQ(message(), L"Browser starting...");
}

// Two receivers on 1090 MHz and a localizer: the window opens on that mode. ILS on 110.30 MHz,
// applied by a tap beside the window, takes the localizer and its paired glideslope.
TEST_F(RadioModeTest, OpensOnTheReceiversUseAndAppliesWhenClosed) {
  FakeRadios radios(2);
  radios.uses = {{IRadioManager::ADSB_1090, 1090000000}, {IRadioManager::ILS_LOCALIZER, 110300000}};
  screen.sensors->setActiveRadioManager(&radios);
  screen.press(irr::KEY_F6);
  ASSERT_TRUE(window->getWindow()->isVisible());
  // Receiver 0 on ADS-B and receiver 1 on a localizer make list entry 5, and the localizer's
  // 110300000 Hz fill the frequency field.
  EXPECT_EQ(usage()->getSelected(), 5);
  EXPECT_EQ(std::wstring(frequency()->getText()), L"110.300");

  // Selecting an entry switches nothing by itself; the tap at (5, 5), outside the window, closes
  // it and applies the selection.
  usage()->setSelected(4);
  screen.tap(5, 5);
  EXPECT_FALSE(window->getWindow()->isVisible());
  EXPECT_EQ(radios.uses[0], std::make_pair(IRadioManager::ILS_LOCALIZER, uint64_t{110300000}));
  EXPECT_EQ(radios.uses[1], std::make_pair(IRadioManager::ILS_GLIDESLOPE, uint64_t{335000000}));
  EXPECT_EQ(message(), L"Switching to ILS (LOC+GS) ...\nThis may take a few seconds ...");
  screen.sensors->setActiveRadioManager(nullptr);
}

// A VOR channel is no localizer: nothing switches and nothing says it would.
TEST_F(RadioModeTest, ARefusedLocalizerChangesNothingAndSaysSo) {
  FakeRadios radios(2);
  screen.sensors->setActiveRadioManager(&radios);
  screen.press(irr::KEY_F6);
  usage()->setSelected(4);
  // Localizer channels have an odd first decimal, as in 110.30; 110.20 has an even one and is
  // refused.
  frequency()->setText(L"110.20");
  screen.tap(window->getLayout().button("bok"));
  // The refusal comes before any receiver is touched, so not even part of the pair is assigned.
  EXPECT_EQ(radios.assignments, 0);
  EXPECT_EQ(message(), L"");
  ASSERT_NE(window->getErrorBox(), nullptr);
  EXPECT_EQ(std::wstring(window->getErrorBox()->getTextElement()->getText()), L"Error: Invalid localizer frequency.");
  screen.sensors->setActiveRadioManager(nullptr);
}

// Each tap on "bp" adds 50 kHz, so three lead from 108.000 to 108.150, and "bmmm" takes off 1 MHz.
// The result, 107.150, shows that stepping does not stop at 108 MHz.
TEST_F(RadioModeTest, FrequencyButtonsStepTheText) {
  FakeRadios radios(1);
  screen.sensors->setActiveRadioManager(&radios);
  screen.press(irr::KEY_F6);
  frequency()->setText(L"108.000");
  for (int i = 0; i < 3; ++i) screen.tap(window->getLayout().button("bp"));
  EXPECT_EQ(std::wstring(frequency()->getText()), L"108.150");
  screen.tap(window->getLayout().button("bmmm"));
  EXPECT_EQ(std::wstring(frequency()->getText()), L"107.150");
  screen.sensors->setActiveRadioManager(nullptr);
}

}  // namespace
