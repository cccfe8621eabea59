#include "AltimeterSettingWindow.h"
#include "FlightData.h"
#include "IrrCompat.h"
#include "MenuScreen.h"
#include "Pressure_Data.h"
#include "sensors/HubFakes.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

namespace {

TEST(AltimeterSetting, TextsInBothUnits) {
  struct Case {
    double hPa;
    const wchar_t* hectopascals;
    const wchar_t* inches;
  } cases[] = {
      {1013.25, L"1013 mbars", L"29.92 Hg"},
      {1013.5, L"1014 mbars", L"29.93 Hg"},
      {1013.25 + 0.01 / 0.02953, L"1014 mbars", L"29.93 Hg"},
      {1013.25 + 2 * (0.1 / 0.02953), L"1020 mbars", L"30.12 Hg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AltimeterSettingWindow::hectopascalText(c.hPa), c.hectopascals) << c.hPa;
    EXPECT_EQ(AltimeterSettingWindow::inchesText(c.hPa), c.inches) << c.hPa;
  }
}

class AltimeterWindowTest : public ::testing::Test {
 protected:
  AltimeterWindowTest() : menu(screen.load()), window(*menu.getAltimeterWindow()) {
    screen.sensors->getDeriver().setFallbackSeaLevelPressure(1013.25);
  }
  irr::gui::IGUIElement* element(const char* id) { return window.getLayout().element(id); }
  // Opened as the altimeter's tap opens it, and one frame's update.
  void open() {
    menu.showAltimeterSettings();
    menu.render(irr::core::rect<int>());
  }
  std::wstring text(const char* id) { return element(id)->getText(); }

  MenuScreen screen;
  Menu& menu;
  AltimeterSettingWindow& window;
};

// The menu window's button opens it; without a pressure source only the manual rows show and the
// manual setting is forced.
TEST_F(AltimeterWindowTest, OpensFromTheMenuWindowInManualModeWithoutAPressureSource) {
  screen.press(irr::KEY_F10);
  irr::gui::IGUIElement* qnh = nullptr;
  for (irr::gui::IGUIElement* child : menu.getMenuWindow()->getChildren())
    if (child->getID() == screen.screen.skin->getButtonStyle("altimeterNormal")) qnh = child;
  screen.tap(qnh);
  ASSERT_TRUE(window.isVisible());
  EXPECT_FALSE(menu.getMenuWindow()->isVisible());
  menu.render(irr::core::rect<int>());
  EXPECT_TRUE(screen.sensors->getDeriver().getForceAltimeterFallback());
  for (const char* id : {"cautoQnh", "tcurAlt", "cuseGNSS"}) EXPECT_FALSE(element(id)->isVisible()) << id;
  for (const char* id : {"tfallback", "bmuchless", "bless", "bmore", "bmuchmore", "bmoreHg", "tfallbackValue"})
    EXPECT_TRUE(element(id)->isVisible()) << id;
  EXPECT_EQ(text("tfallbackValue"), L"1013 mbars");
  EXPECT_EQ(text("tfallbackValueHg"), L"29.92 Hg");
}

TEST_F(AltimeterWindowTest, StepButtonsChangeTheManualSettingWithoutBounds) {
  open();
  screen.tap(element("bmoreHg"));
  EXPECT_NEAR(screen.sensors->getDeriver().getFallbackSeaLevelPressure(), 1013.25 + 0.3386386725364037, 1e-9);
  EXPECT_EQ(text("tfallbackValue"), L"1014 mbars");
  EXPECT_EQ(text("tfallbackValueHg"), L"29.93 Hg");
  for (int i = 0; i < 200; ++i) window.updateFallbackIndication(-10);
  EXPECT_EQ(text("tfallbackValue"), L"-985 mbars");  // -986.41 + 0.5, truncated
}

// It is none of the menu's windows: the back key and a tap beside it leave it open; OK closes it
// and gives the messages their whole height back.
TEST_F(AltimeterWindowTest, OnlyItsOKClosesIt) {
  open();
  screen.press(irrcompat::KEY_BROWSER_BACK);
  screen.tap(5, 5);
  menu.hideMenuWindows();
  EXPECT_TRUE(window.isVisible());
  screen.tap(element("bok"));
  EXPECT_FALSE(window.isVisible());
}

// With a pressure in the frame's flight data the automatic setting is offered and in force, and the
// window shows the sea-level pressure the hub derived into the flight data.
TEST(AltimeterWindowAutomatic, ShowsTheSeaLevelPressureOfTheFlightData) {
  ScriptedSensor pressureSensor("P", {ISensorData::OUTSIDE_PRESSURE});
  pressureSensor.set(new Pressure_Data(950.0, false, 1));
  FlightData flight;
  FlightData::DefaultSensors defaults{};
  defaults[ISensorData::OUTSIDE_PRESSURE] = &pressureSensor;
  flight.capture(defaults);
  flight.derived().seaLevelPressure = 1000.0;
  MenuScreen screen;
  screen.flight = &flight;
  Menu& menu = screen.load();
  menu.showAltimeterSettings();
  menu.render(irr::core::rect<int>());
  LayoutWindow& layout = menu.getAltimeterWindow()->getLayout();
  EXPECT_TRUE(layout.element("cautoQnh")->isVisible());
  EXPECT_FALSE(screen.sensors->getDeriver().getForceAltimeterFallback());
  EXPECT_STREQ(layout.element("tcurAlt")->getText(), L"=> resulting QNH/Altimeter setting: 1000 mbars, 29.53 Hg");
}

}  // namespace

