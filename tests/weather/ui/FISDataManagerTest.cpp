#include "FISDataManager.h"
#include "HomePaths.h"
#include "Metar.h"
#include "NullScreen.h"
#include "TempDir.h"
#include "WindsReport.h"

#include <IGUICheckBox.h>
#include <IGUIEnvironment.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class FISDataManagerTest : public ::testing::Test {
 protected:
  std::unique_ptr<FISDataManager> make(bool portrait) {
    context->portrait = portrait;
    MetarTafSource::Settings settings;
    settings.baseAddress = "https://127.0.0.1:1";
    return std::make_unique<FISDataManager>(context.get(), settings, WeatherScreenServices());
  }

  void click(FISDataManager& manager, const char* id) {
    irr::SEvent event{};
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = manager.getElement(id);
    event.GUIEvent.Element = nullptr;
    manager.processEvent(event);
  }

  HomePaths paths{sourceDir()};
  NullScreen screen{paths, irr::core::dimension2du(1280, 720)};
  std::unique_ptr<Context> context = screen.makeContext();
};

TEST_F(FISDataManagerTest, BothLayoutsHoldEveryControl) {
  for (const bool portrait : {false, true}) {
    auto manager = make(portrait);
    for (const char* id : {"searchFlightplan", "searchAirports", "corrEdit", "airportEdit", "close", "metar", "taf",
                           "decode"}) {
      EXPECT_NE(manager->getElement(id), nullptr) << id << (portrait ? " portrait" : " landscape");
    }
    EXPECT_FALSE(manager->isDialogVisible());
    manager->OnShowWeatherDialog();
    EXPECT_TRUE(manager->isDialogVisible());
    // A screen change rebuilds the dialog closed.
    manager->OnScreenChanged();
    EXPECT_FALSE(manager->isDialogVisible());
    EXPECT_NE(manager->getElement("airportEdit"), nullptr);
  }
}

TEST_F(FISDataManagerTest, RouteCorridorIsAtMostAHundredMilesAndCloseHides) {
  auto manager = make(false);
  manager->OnShowWeatherDialog();
  manager->getElement("corrEdit")->setText(L"250");
  click(*manager, "searchFlightplan");
  EXPECT_EQ(std::wstring(manager->getElement("corrEdit")->getText()), L"100");
  click(*manager, "close");
  EXPECT_FALSE(manager->isDialogVisible());
}

TEST_F(FISDataManagerTest, DetailsMarkupShowsTheDecodedReportsOfAnAirport) {
  auto manager = make(false);
  EXPECT_EQ(manager->getWeatherAML(7, ""), "");
  manager->getData().addReport(7, Metar(ReportLines{{"ABCD", "121150Z", "27015G25KT", "9999", "<b>"}}), 0.0);
  manager->getData().addReport(7, WindsReport("ABCD", {"WINDS", "ABC", "121200Z", "FT", "3000", "2714"}), 0.0);
  const std::string aml = manager->getWeatherAML(7, " color=\"1,2,3,4\"");
  EXPECT_NE(aml.find("<text color=\"1,2,3,4\"><![CDATA[ABCD 121150Z 27015G25KT 9999 <b>]]></text>"), std::string::npos)
      << aml;
  EXPECT_NE(aml.find("Wind from 270\xC2\xB0 at 15kt (28km/h) gusts: 25kt (46km/h)"), std::string::npos);
  EXPECT_NE(aml.find("3000ft: 270\xC2\xB0, 14kts (26km/h)"), std::string::npos);
  EXPECT_NE(manager->calcAML().find("No data found."), std::string::npos);
}

}  // namespace
