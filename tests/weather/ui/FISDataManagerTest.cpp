#include "BoundedWait.h"
#include "CMBox.h"
#include "DiagnosticsCapture.h"
#include "FISDataManager.h"
#include "HomePaths.h"
#include "LoopbackHTTPSServer.h"
#include "Metar.h"
#include "NullScreen.h"
#include "PanelManager.h"
#include "TempDir.h"
#include "TestCertificateAuthority.h"
#include "WindsReport.h"
#include "navdb/ChartHome.h"
#include "panels/PanelFakes.h"
#include "redrawRequest.h"
#include "utf8.h"

#include <IGUICheckBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class FISDataManagerTest : public ::testing::Test {
 protected:
  // Without settings, the weather service is a closed port of this machine.
  std::unique_ptr<FISDataManager> make(bool portrait, WeatherScreenServices services = WeatherScreenServices(),
                                       MetarTafSource::Settings settings = closedService()) {
    context->portrait = portrait;
    return std::make_unique<FISDataManager>(context.get(), settings, std::move(services));
  }

  static MetarTafSource::Settings closedService() {
    MetarTafSource::Settings settings;
    settings.baseAddress = "https://127.0.0.1:1";
    return settings;
  }

  // Steps the manager as the frame does until its request is answered (bounded).
  static void stepUntilAnswered(FISDataManager& manager) {
    boundedwait::waitUntil([&] {
      if (!manager.getData().isRequestInProgress()) return true;
      manager.update();
      return false;
    });
  }

  void click(FISDataManager& manager, const char* id) {
    irr::SEvent event{};
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = manager.getElement(id);
    event.GUIEvent.Element = nullptr;
    manager.processEvent(event);
  }

  // The texts of the message boxes open over the screen.
  std::vector<std::wstring> boxTexts() const {
    std::vector<std::wstring> texts;
    for (irr::gui::IGUIElement* child : context->getIrrlichtDevice()->getGUIEnvironment()->getRootGUIElement()->getChildren()) {
      if (auto* box = dynamic_cast<CMBox*>(child)) texts.emplace_back(box->getTextElement()->getText());
    }
    return texts;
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

// The program's panel manager with a menu bar of its own, and a database of one airport, KOAK,
// whose weather service (a closed port of this machine) refuses every request.
class WeatherDialogTest : public FISDataManagerTest {
 protected:
  WeatherDialogTest() {
    home.installDataSet("bay", "V", {airport("KOAK", -122.22, 37.72)});
    chart = home.open();
    PanelManagerServices made;
    made.makeMainMenu = [this](Context*, bool) {
      ownedMenu = std::make_unique<FakeMenu>(0, 600, &log);
      return menu = ownedMenu.get();
    };
    made.dropMainMenu = [this] { ownedMenu.reset(); };
    made.makeAttitudeOverlay = [this](Context*, const PanelServices*, const FlightData*) {
      return new FakePanel("attitude", &log);
    };
    made.makeCompassOverlay = [this](Context*, const PanelServices*, const FlightData*) {
      return new FakePanel("compass", &log);
    };
    panels = std::make_unique<PanelManager>(context.get(), made);
    IniFile config;
    panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
    services.display = [this]() -> IPanelDisplay* { return &panels->getBroadcast(); };
    services.messages = [this]() -> IPanelMessages* { return &panels->getMessageArea(); };
    services.chart = [this] { return static_cast<IChart*>(chart.get()); };
  }
  ~WeatherDialogTest() override {
    if (panels) panels->unload();
  }

  ChartHome home;
  std::unique_ptr<ExtendedChart> chart;
  CallLog log;
  std::unique_ptr<FakeMenu> ownedMenu;
  FakeMenu* menu = nullptr;
  std::unique_ptr<PanelManager> panels;
  WeatherScreenServices services;
};

// The dialog covers the screen: while it is open the menu bar is away and the panel manager holds
// its messages back; closing gives both back.
TEST_F(WeatherDialogTest, OpeningHidesTheMenuBarAndHoldsTheMessagesClosingGivesThemBack) {
  auto manager = make(false, services);
  ASSERT_NE(menu, nullptr);
  manager->OnShowWeatherDialog();
  EXPECT_TRUE(manager->isDialogVisible());
  EXPECT_FALSE(menu->visible);
  EXPECT_TRUE(panels->getMessageArea().areMessagesBlocked());
  click(*manager, "close");
  EXPECT_FALSE(manager->isDialogVisible());
  EXPECT_TRUE(menu->visible);
  EXPECT_FALSE(panels->getMessageArea().areMessagesBlocked());
}

// A request that fails leaves the waiting text for what the cache holds (here nothing).
TEST_F(WeatherDialogTest, TheWaitingTextGoesWhenTheRequestFails) {
  auto manager = make(false, services);
  manager->OnShowWeatherDialog();
  manager->getElement("airportEdit")->setText(L"KOAK");
  click(*manager, "searchAirports");
  ASSERT_NE(manager->getShownPage().find(FISDataManager::amlWait), std::string::npos) << manager->getShownPage();
  stepUntilAnswered(*manager);
  ASSERT_FALSE(manager->getData().isRequestInProgress()) << "the refused connection was not reported";
  EXPECT_EQ(manager->getShownPage().find(FISDataManager::amlWait), std::string::npos) << manager->getShownPage();
  EXPECT_NE(manager->getShownPage().find("No data found."), std::string::npos) << manager->getShownPage();
}

// A second airport search while one is answered asks for nothing: a box says why, and the page
// keeps waiting for the first answer. Once that came, a search goes out again.
TEST_F(WeatherDialogTest, ASecondAirportSearchWhileOneRunsIsRefusedWithABox) {
  auto manager = make(false, services);
  manager->OnShowWeatherDialog();
  manager->getElement("airportEdit")->setText(L"KOAK");
  click(*manager, "searchAirports");
  ASSERT_TRUE(manager->getData().isRequestInProgress());
  EXPECT_TRUE(boxTexts().empty());
  click(*manager, "searchAirports");
  EXPECT_EQ(boxTexts(), std::vector<std::wstring>{L"Weather receiving already in progress. Please wait..."});
  EXPECT_NE(manager->getShownPage().find(FISDataManager::amlWait), std::string::npos) << manager->getShownPage();
  stepUntilAnswered(*manager);
  ASSERT_FALSE(manager->getData().isRequestInProgress()) << "the refused connection was not reported";
  click(*manager, "searchAirports");
  EXPECT_TRUE(manager->getData().isRequestInProgress()) << "asked again once the first was answered";
  EXPECT_EQ(boxTexts().size(), 2u) << "the box of the refusal and the one of the failed first answer";
}

// Neither search asks while one runs (the route's was sent once the first had failed, and its
// failure was told a second time); a failure is told once, in the log too, in a pilot's words
// without the service's address or the network library's text.
TEST_F(WeatherDialogTest, ASearchWhileOneRunsIsRefusedAndAFailureIsToldOnce) {
  const std::list<int> koak = chart->getMatchingChartElements("KOAK", 10);
  ASSERT_FALSE(koak.empty());
  services.routeAirports = [koak](double) { return koak; };
  DiagnosticsCapture log;
  auto manager = make(false, services);
  manager->OnShowWeatherDialog();
  manager->getElement("airportEdit")->setText(L"KOAK");
  click(*manager, "searchAirports");
  ASSERT_TRUE(manager->getData().isRequestInProgress());
  click(*manager, "searchFlightplan");
  click(*manager, "searchAirports");
  const std::wstring busy = L"Weather receiving already in progress. Please wait...";
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{busy, busy}));
  stepUntilAnswered(*manager);
  ASSERT_FALSE(manager->getData().isRequestInProgress()) << "the refused connection was not reported";
  // Steps as the frames after the answer take them: nothing more is asked or told.
  for (int frame = 0; frame < 3; ++frame) manager->update();
  const std::wstring failure =
      L"Error: The weather could not be received: the weather service cannot be reached. Please check the internet "
      L"connection.";
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{busy, busy, failure}));
  const std::string logged = log.take();
  const std::string failureText = convertWStringToUtf8String(failure);
  const size_t first = logged.find(failureText);
  EXPECT_NE(first, std::string::npos) << logged;
  EXPECT_EQ(logged.find(failureText, first + 1), std::string::npos) << logged;
  EXPECT_EQ(logged.find("127.0.0.1"), std::string::npos) << logged;
}

// The answer to a search reaches the screen without any input: the steps that take it in ask for
// a frame, in which the dialog shows the report, and the panels hear of the new report.
TEST_F(WeatherDialogTest, AReplyOnAStillScreenAsksForTheFrameThatShowsIt) {
  TempDir keys;
  TestCertificateAuthority authority(keys.path());
  const TestCertificateAuthority::Identity identity = authority.issue("server", "localhost");
  ASSERT_TRUE(authority.ok()) << "openssl could not make the test authority";
  LoopbackHTTPSServer server(identity.certificate, identity.key, [](const LoopbackHTTPSServer::Request&) {
    LoopbackHTTPSServer::Reply reply;
    reply.body = "KOAK 121150Z 27015KT 9999\n";
    return reply;
  });
  ASSERT_TRUE(server.ok());
  MetarTafSource::Settings settings = closedService();
  settings.baseAddress = server.baseAddress("localhost");
  settings.authorityFile = authority.certificate();
  int panelNotices = 0;
  services.weatherChanged = [&panelNotices](bool) { ++panelNotices; };
  auto manager = make(false, services, settings);
  manager->OnShowWeatherDialog();
  manager->getElement("airportEdit")->setText(L"KOAK");
  click(*manager, "searchAirports");
  takeRedrawRequest();
  stepUntilAnswered(*manager);
  ASSERT_FALSE(manager->getData().isRequestInProgress()) << "no answer";
  EXPECT_TRUE(takeRedrawRequest()) << "the answer waits for input to be drawn";
  EXPECT_NE(manager->getShownPage().find("KOAK 121150Z 27015KT 9999"), std::string::npos) << manager->getShownPage();
  EXPECT_EQ(panelNotices, 1);
}

}  // namespace
