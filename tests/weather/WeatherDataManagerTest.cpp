/*
 * Checks the cache of weather reports per airport and the requests that fill it. Reports enter as
 * text products, directly, or as replies of a source: request asks the source, and a later update
 * takes the result and ends the request. FakeSource lets a test script the answers, and the
 * fixture records what the panels were told and what the waiting frame would find. Time limits
 * follow the manual clock, so no test has to wait.
 */
#include "ManualClock.h"
#include "Metar.h"
#include "Taf.h"
#include "WeatherDataManager.h"
#include "WindsReport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A source the test answers by hand.
struct FakeSource : IFISDataSource {
  bool requestFISData(const std::map<std::string, int>& identifiers) override {
    asked.push_back(identifiers);
    return accept;
  }
  // A result is handed out once and then falls back to Nothing, so a test must set next again
  // before each update that should end a request.
  Result update() override {
    const Result r = next;
    next = Nothing;
    return r;
  }
  const char* getLastErrorMessage() const override { return "offline"; }
  // The pointers stay owned by reports and die in clear(), so a report that is to be kept has to
  // be copied before that.
  std::list<IChartElementReport*> getLastReports() const override {
    std::list<IChartElementReport*> out;
    for (const auto& report : reports) out.push_back(report.get());
    return out;
  }
  void clear() override { reports.clear(); }

  std::vector<std::map<std::string, int>> asked;
  bool accept = true;
  Result next = Nothing;
  std::list<std::unique_ptr<IChartElementReport>> reports;
};

class WeatherDataManagerTest : public ::testing::Test {
 protected:
  WeatherDataManagerTest() {
    auto owned = std::make_unique<FakeSource>();
    // Taken before owned is moved away, because the tests still steer the source once the manager
    // owns it.
    source = owned.get();
    WeatherDataManager::Services services;
    services.findAirport = [this](const std::string& name) {
      const auto found = airports.find(name);
      return found == airports.end() ? WeatherDataManager::noElement : found->second;
    };
    services.icaoForIATA = [](const std::string& iata) { return iata == "ADK" ? std::string("PADK") : std::string(); };
    services.notifyPanels = [this](bool newKind) { notifications.push_back(newKind); };
    // What the waiting frame would find: how often the source was asked, and whether a second
    // search would be refused.
    services.beforeRequest = [this] { waitingFrames.emplace_back(source->asked.size(), manager->isRequestInProgress()); };
    // beforeRequest reads manager, which is null until this assignment is done, so the constructor
    // must not call it.
    manager = std::make_unique<WeatherDataManager>(std::move(owned), services);
  }

  void reply(const std::string& text) {
    source->reports.push_back(std::make_unique<Metar>(ReportLines{{text}}));
  }

  ManualClock clock{1000.0};
  std::map<std::string, int> airports{{"EDDF", 1}, {"EDDM", 2}, {"ED", 3}, {"DF", 4}, {"PADK", 5}};
  FakeSource* source = nullptr;
  std::unique_ptr<WeatherDataManager> manager;
  std::vector<bool> notifications;
  std::vector<std::pair<size_t, bool>> waitingFrames;
};

TEST_F(WeatherDataManagerTest, TextProductsBecomeReportsOfTheirAirport) {
  manager->addTextFISData("METAR EDDF 121150Z 27015KT 9999 FEW020");
  manager->addTextFISData("SPECI EDDM 121150Z 27015KT");
  // The dot in TAF.AMD still gives a TAF of EDDF. FM, BECMG and TEMPO each open a line, which with
  // the forecast itself makes the four lines expected below.
  manager->addTextFISData("TAF.AMD EDDF 121100Z 1212/1318 27015KT FM121500 30010KT BECMG 1216/1218 9999 TEMPO 1218/1222 4000");
  manager->addTextFISData("PIREP EDDF UA OV");
  manager->addTextFISData("METAR XXXX 121150Z");
  manager->addTextFISData("METAR");
  // ADK is no airport in the table, so the winds are filed under PADK, the name icaoForIATA gives
  // for it. ZZZ has no such name and belongs to no airport.
  manager->addTextFISData("WINDS ADK 121200Z FT 3000 6000 2714 3010+02");
  manager->addTextFISData("WINDS ZZZ 121200Z FT 3000 2714");
  const CachedFISData* eddf = manager->getCachedFISData(1);
  ASSERT_NE(eddf, nullptr);
  ASSERT_NE(eddf->getReport(IChartElementReport::METAR), nullptr);
  const auto* taf = static_cast<const Taf*>(eddf->getReport(IChartElementReport::TAF));
  ASSERT_NE(taf, nullptr);
  EXPECT_EQ(taf->getTokens().size(), 4u);
  EXPECT_EQ(taf->getIdentifier(), "EDDF");
  ASSERT_NE(manager->getCachedFISData(2), nullptr);
  EXPECT_NE(manager->getCachedFISData(2)->getReport(IChartElementReport::METAR), nullptr);
  ASSERT_NE(manager->getCachedFISData(5), nullptr);
  EXPECT_EQ(manager->getCachedFISData(5)->getReport(IChartElementReport::WINDS)->getIdentifier(), "PADK");
  EXPECT_EQ(manager->getCachedFISData(3), nullptr);
  // An amendment that cancels the forecast replaces it, its station after the amendment word.
  manager->addTextFISData("TAF AMD EDDF 121557Z 1215/1318 CNL");
  const IChartElementReport* cancelled = manager->getCachedFISData(1)->getReport(IChartElementReport::TAF);
  ASSERT_NE(cancelled, nullptr);
  EXPECT_NE(cancelled->calcAMLTranslation("", false).find("This forecast was cancelled"), std::string::npos);
}

TEST_F(WeatherDataManagerTest, PanelsAreToldAtMostEveryTenSeconds) {
  manager->addTextFISData("METAR EDDF 121150Z 27015KT");
  manager->update();
  // True tells that the airport got a kind of report it did not have. The second METAR, 3 seconds
  // later, is held back until 10.5 seconds have passed and is then told with false, since it
  // replaces one.
  EXPECT_EQ(notifications, std::vector<bool>({true}));
  clock.advanceSecs(3);
  manager->addTextFISData("METAR EDDF 121153Z 27016KT");
  manager->update();
  EXPECT_EQ(notifications.size(), 1u);
  clock.advanceSecs(7.5);
  manager->update();
  EXPECT_EQ(notifications, std::vector<bool>({true, false}));
  manager->update();
  EXPECT_EQ(notifications.size(), 2u);
}

TEST_F(WeatherDataManagerTest, AirportSearchFindsNamesSeparatedByAnything) {
  // Lower case is accepted, the hyphen separates ED from DF, and the unknown xxxx is dropped. The
  // result keeps the order of the text.
  const auto named = manager->airportsNamedIn("eddf, eddm ED-DF xxxx");
  EXPECT_EQ(named, std::list<WeatherDataManager::Requested>({{1, "EDDF"}, {2, "EDDM"}, {3, "ED"}, {4, "DF"}}));
}

TEST_F(WeatherDataManagerTest, RequestsAskOnlyForOldOrMissingReportsAndTakeOnlyAskedStations) {
  EXPECT_EQ(manager->request({{1, "EDDF"}, {2, "EDDM"}}), WeatherDataManager::Ask::Started);
  ASSERT_EQ(source->asked.size(), 1u);
  EXPECT_EQ(source->asked[0], (std::map<std::string, int>{{"EDDF", 1}, {"EDDM", 2}}));
  reply("EDDF");
  reply("KJFK");
  source->next = IFISDataSource::ReportsReady;
  EXPECT_EQ(manager->update(), WeatherDataManager::Step::ReplyTaken);
  EXPECT_FALSE(manager->isRequestInProgress());
  EXPECT_NE(manager->getCachedFISData(1)->getReport(IChartElementReport::METAR), nullptr);
  EXPECT_TRUE(manager->getCachedFISData(2)->empty()) << "asked, no answer: not asked again for 300 s";

  // An airport that was asked but not answered waits as long as an answered one. At 299 seconds
  // both are recent; one second more makes 300, and EDDM is asked again.
  clock.advanceSecs(299);
  EXPECT_EQ(manager->request({{1, "EDDF"}, {2, "EDDM"}}), WeatherDataManager::Ask::NothingToAsk);
  clock.advanceSecs(1);
  EXPECT_EQ(manager->request({{2, "EDDM"}}), WeatherDataManager::Ask::Started);
  // A running request is checked before the list, so even an empty search is Busy rather than
  // NothingToAsk.
  EXPECT_EQ(manager->request({}), WeatherDataManager::Ask::Busy);
}

// A search while one runs is refused and never sent later: its failure would be told a second time.
TEST_F(WeatherDataManagerTest, ASecondSearchWhileOneRunsIsRefusedAndAFailureIsAskedAgain) {
  ASSERT_EQ(manager->request({{1, "EDDF"}}), WeatherDataManager::Ask::Started);
  EXPECT_EQ(manager->request({{2, "EDDM"}}), WeatherDataManager::Ask::Busy);
  EXPECT_EQ(manager->getRequested(), (std::list<WeatherDataManager::Requested>{{1, "EDDF"}}));
  // The reply to the first request is taken for its own station only.
  reply("EDDM");
  source->next = IFISDataSource::ReportsReady;
  EXPECT_EQ(manager->update(), WeatherDataManager::Step::ReplyTaken);
  EXPECT_EQ(manager->getCachedFISData(2), nullptr);
  EXPECT_EQ(source->asked.size(), 1u) << "the refused search went out after all";
  EXPECT_FALSE(manager->isRequestInProgress());

  ASSERT_EQ(manager->request({{2, "EDDM"}}), WeatherDataManager::Ask::Started);
  source->next = IFISDataSource::Failed;
  EXPECT_EQ(manager->update(), WeatherDataManager::Step::Failed);
  EXPECT_EQ(manager->getLastError(), "offline");
  EXPECT_FALSE(manager->isRequestInProgress());
  EXPECT_EQ(manager->update(), WeatherDataManager::Step::Nothing) << "one failure, one step that tells it";
  EXPECT_EQ(source->asked.size(), 2u);
  // A failure leaves no mark of having asked, unlike a reply without the station, so there is no
  // 300-second wait.
  EXPECT_EQ(manager->request({{2, "EDDM"}}), WeatherDataManager::Ask::Started) << "asked again at once";

  // Ends the running request; otherwise the next one would be Busy instead of reaching the source
  // and being refused.
  source->next = IFISDataSource::ReportsReady;
  manager->update();
  source->accept = false;
  EXPECT_EQ(manager->request({{4, "DF"}}), WeatherDataManager::Ask::Failed);
  EXPECT_EQ(manager->getCachedFISData(4), nullptr);
  EXPECT_FALSE(manager->isRequestInProgress());
}

// A search that asks the source shows the waiting frame first, already counted as running, so that
// a click the frame's device step takes is refused; one that has nothing to ask shows none.
TEST_F(WeatherDataManagerTest, ASearchThatAsksShowsTheWaitingFrameFirst) {
  ASSERT_EQ(manager->request({{1, "EDDF"}}), WeatherDataManager::Ask::Started);
  // The pair was taken inside beforeRequest: the source had not been asked yet, but the request
  // already counted as running.
  EXPECT_EQ(waitingFrames, (std::vector<std::pair<size_t, bool>>{{0, true}}));
  reply("EDDF");
  source->next = IFISDataSource::ReportsReady;
  manager->update();
  EXPECT_EQ(manager->request({{1, "EDDF"}}), WeatherDataManager::Ask::NothingToAsk);
  EXPECT_EQ(waitingFrames.size(), 1u);
  source->accept = false;
  EXPECT_EQ(manager->request({{4, "DF"}}), WeatherDataManager::Ask::Failed);
  // The frame precedes the request, so it has already appeared by the time the source refuses.
  EXPECT_EQ(waitingFrames.size(), 2u);
  EXPECT_FALSE(manager->isRequestInProgress()) << "a refused request runs no longer";
}

TEST_F(WeatherDataManagerTest, TheThousandAndFirstAirportEvictsTheOneUsedLongestAgo) {
  for (int i = 0; i < 1000; ++i) manager->addReport(100 + i, Metar(ReportLines{{"ABCD"}}), 0.0);
  // This lookup counts as use. Without it airport 100 would be the one used longest ago; now 101
  // is, and it goes when 5000 arrives as number 1001.
  ASSERT_NE(manager->getCachedFISData(100), nullptr);
  manager->addReport(5000, Metar(ReportLines{{"ABCD"}}), 0.0);
  EXPECT_EQ(manager->getCachedFISData(101), nullptr);
  EXPECT_NE(manager->getCachedFISData(100), nullptr);
}

TEST_F(WeatherDataManagerTest, AChartChangeForgetsEverything) {
  manager->addTextFISData("METAR EDDF 121150Z 27015KT");
  ASSERT_EQ(manager->request({{2, "EDDM"}}), WeatherDataManager::Ask::Started);
  // The change drops both the stored reports and the running request, so the reply that comes
  // afterwards must not be filed for airport 2.
  manager->OnChartChanged();
  EXPECT_EQ(manager->getCachedFISData(1), nullptr);
  reply("EDDM");
  source->next = IFISDataSource::ReportsReady;
  manager->update();
  EXPECT_EQ(manager->getCachedFISData(2), nullptr);
}

}  // namespace
