/*
 * Flies a simulated aircraft past a LogbookManager and checks when it starts and ends a logged
 * flight, what it stores and how it reads its settings. The test sets speed, height, airport and
 * clock on the fake flight, and each update lets the manager look at them once. makeLogbook has to
 * come before step, because the fixture has no manager until then. All files lie in the test's
 * temporary directory, so a second manager can be given the same paths to see what was really
 * saved.
 */
#include "FakeFlight.h"
#include "IniFile.h"
#include "LogbookManager.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

class AutomaticLoggingTest : public TempDirTest {
 protected:
  AutomaticLoggingTest() {
    flight.now.year = 2024;
    flight.now.month = 3;
    flight.now.day = 7;
    flight.now.hour = 10;
    // Writing an empty file creates the data folder, which has to exist for the logbook to be
    // saved.
    tmp.write("data/.keep", "");
  }

  LogbookManager& makeLogbook(const std::string& logbookFile = "data/logbook.csv") {
    LogbookServices services;
    // The manager gets pointers to the fixture's own objects, so later changes to the flight reach
    // it while it is running.
    services.flight = &flight;
    services.panels = &panels;
    services.logbookPath = tmp.file(logbookFile);
    services.settingsPath = tmp.file("data/logbookConfig.ini");
    // The new manager is built before the assignment destroys the old one, and a manager being
    // destroyed still completes and saves a running flight.
    manager = std::make_unique<LogbookManager>(services);
    return *manager;
  }

  // One hub step with the aircraft at this speed and height above the field.
  void step(double knots, double feet) {
    flight.knots = knots;
    flight.setHeightFt(feet);
    manager->update();
  }

  FakeFlight flight;
  FakeLogbookPanels panels;
  // Declared last so that it is destroyed first: its destructor may still have to complete a
  // flight and needs the fake flight and panels above.
  std::unique_ptr<LogbookManager> manager;
};

}  // namespace

TEST_F(AutomaticLoggingTest, StartsAndStopsOnlyBeyondTheThresholds) {
  struct Case {
    double knots;
    double feet;
    bool logging;
  } starts[] = {{31, 151, true}, {31, 150, false}, {30, 200, false}, {200, 150.4, false}, {200, 150.5, true},
                {std::numeric_limits<double>::quiet_NaN(), 500, false}};
  for (const Case& c : starts) {
    makeLogbook();
    step(c.knots, c.feet);
    EXPECT_EQ(manager->isLogging(), c.logging) << c.knots << " kt at " << c.feet << " ft";
  }
  // Stopping takes less than 18 knots and less than 125 feet. A height that rounds to -1, such as
  // -0.6 or -1.4, does not stop the logging, while -2 does.
  struct Case stops[] = {{17, 124, false}, {18, 0, true}, {10, 125, true}, {10, -2, false}, {10, -1, true},
                         {10, -0.6, true}, {10, -1.4, true}};
  for (const Case& c : stops) {
    makeLogbook();
    step(100, 1000);
    ASSERT_TRUE(manager->isLogging());
    step(c.knots, c.feet);
    EXPECT_EQ(manager->isLogging(), c.logging) << c.knots << " kt at " << c.feet << " ft";
  }
}

TEST_F(AutomaticLoggingTest, WaitsWithoutWhatItNeeds) {
  struct Case {
    const char* what;
    // Gets both objects because some cases change the flight and others the manager. Lambdas
    // without captures convert to this plain pointer.
    void (*spoil)(FakeFlight&, LogbookManager&);
  } cases[] = {
      {"manual mode", [](FakeFlight&, LogbookManager& m) { m.setLogMode(LogbookManager::MANUAL); }},
      {"an unknown stored mode", [](FakeFlight&, LogbookManager& m) { m.setLogMode(7); }},
      {"a replayed or simulated sensor", [](FakeFlight& f, LogbookManager&) { f.usable = false; }},
      {"no ground speed", [](FakeFlight& f, LogbookManager&) { f.hasSpeed = false; }},
      {"no altitude", [](FakeFlight& f, LogbookManager&) { f.hasAltitude = false; }},
      {"no airport within reach", [](FakeFlight& f, LogbookManager&) { f.airportNear = false; }},
      {"an airport without elevation",
       [](FakeFlight& f, LogbookManager&) { f.field.elevation = AirportElement::UNKNOWN_ELEVATION; }},
  };
  for (const Case& c : cases) {
    flight.restore();
    makeLogbook();
    c.spoil(flight, *manager);
    step(100, 1000);
    EXPECT_FALSE(manager->isLogging()) << c.what;
  }
}

TEST_F(AutomaticLoggingTest, ALoggedFlightIsSavedWithItsPlacesAndTimes) {
  makeLogbook();
  step(100, 1000);
  EXPECT_EQ(panels.messages, std::vector<std::wstring>{L"Logbook: Logging started"});
  EXPECT_EQ(TempDir::read(tmp.file("data/logbook.csv")), "");  // nothing written while flying
  flight.now.hour = 11;
  flight.now.minute = 20;
  // The airport changes before the landing step, so departure and arrival place must have been
  // taken at different times. Without a name the place is the ident alone, with no line break
  // after it.
  flight.field.ident = "EDHK";
  flight.field.name = "";
  step(5, 0);
  EXPECT_EQ(panels.messages.back(), L"Logbook: Logging stopped");

  // A manager without flight or panels reads the file again, so the comparison covers what was
  // written and not what the first one still held.
  LogbookManager reread(LogbookServices{nullptr, nullptr, tmp.file("data/logbook.csv"), tmp.file("x.ini")});
  ASSERT_EQ(reread.getLogbook().entries().size(), 1u);
  const LogbookEntry& flown = reread.getLogbook().entries().begin()->second;
  // From 10:00 to 11:20 is 01:20:00, or 1.33 hours, stored as 1.3.
  const LogbookEntry expected = {"2024-03-07", "C172",     "D-EXYZ", "EDXW\nWesterland", "10:00:00", "EDHK",
                                 "11:20:00",   "01:20:00", "1.3",    "1",                ""};
  EXPECT_EQ(flown, expected);
}

TEST_F(AutomaticLoggingTest, WithoutAnAircraftTheFlightIsLoggedWithoutOne) {
  flight.hasAircraft = false;
  makeLogbook().startLogging(false, nullptr);
  manager->stopLogging(false, nullptr);
  const LogbookEntry& flown = manager->getLogbook().entries().begin()->second;
  EXPECT_EQ(flown[FIELD_AIRCRAFT], "");
  EXPECT_EQ(flown[FIELD_REGISTRATION], "");
  EXPECT_EQ(flown[FIELD_LANDINGS], "1");
}

TEST_F(AutomaticLoggingTest, FlightsOfOneSecondGetTheNextFreeSecond) {
  flight.now.hour = 23;
  flight.now.minute = 59;
  flight.now.second = 58;
  makeLogbook();
  for (int i = 0; i < 3; ++i) {
    manager->startLogging(false, nullptr);
    manager->stopLogging(false, nullptr);
  }
  std::vector<std::string> keys;
  for (const auto& [key, entry] : manager->getLogbook().entries()) keys.push_back(key);
  // Flights are filed by date and departure time. The second flight moves on to 23:59:59 and the
  // third to 00:00:00 with the date unchanged, which sorts it to the front.
  EXPECT_EQ(keys, (std::vector<std::string>{"2024-03-0700:00:00", "2024-03-0723:59:58", "2024-03-0723:59:59"}));
}

TEST_F(AutomaticLoggingTest, ShutDownCompletesTheFlightAndImportEndsIt) {
  makeLogbook();
  step(100, 1000);
  // Destroying the manager lands the running flight: the saved line ends with one landing and
  // empty remarks.
  manager.reset();
  EXPECT_NE(TempDir::read(tmp.file("data/logbook.csv")).find("\"1\",\"\"\r\n"), std::string::npos);

  makeLogbook();
  step(100, 1000);
  manager->importCSV(manager->exportCSV(), true);
  EXPECT_FALSE(manager->isLogging());
}

TEST_F(AutomaticLoggingTest, ADeletedFlightEndsTheLogging) {
  makeLogbook();
  step(100, 1000);
  // Removes the running flight's entry too. The landing step must then end the logging without
  // putting an entry back.
  manager->getLogbook().clear();
  step(5, 0);
  EXPECT_FALSE(manager->isLogging());
  EXPECT_TRUE(manager->getLogbook().empty());
}

TEST_F(AutomaticLoggingTest, SettingsAndTheirDefaults) {
  // A number followed by other text counts up to that text, so 45.5knots is 45.5. Text without a
  // number gives 0 and not the default; defaults are for keys that are absent, as with the stop
  // speed of 18.
  tmp.write("data/logbookConfig.ini", "logMode=1\n[AutoLog]\nstartSpeed=45.5knots\nstopAltitudeAGL=abc\n");
  makeLogbook();
  EXPECT_EQ(manager->getLogMode(), LogbookManager::MANUAL);
  EXPECT_DOUBLE_EQ(manager->getStartSpeed(), 45.5);
  EXPECT_DOUBLE_EQ(manager->getStopSpeed(), 18.0);
  EXPECT_EQ(manager->getStartAltitudeAGL(), 150);
  EXPECT_EQ(manager->getStopAltitudeAGL(), 0);

  ASSERT_TRUE(manager->restoreDefaultConfig());
  EXPECT_EQ(manager->getLogMode(), LogbookManager::AUTOMATIC);
  EXPECT_DOUBLE_EQ(manager->getStartSpeed(), 30.0);
  ASSERT_TRUE(manager->setLogMode(LogbookManager::MANUAL));
  // Reading the file anew shows that setLogMode saves at once.
  EXPECT_EQ(IniFile(tmp.file("data/logbookConfig.ini")).get("", "logMode"), "1");
}

TEST_F(AutomaticLoggingTest, AFailedSaveIsReported) {
  makeLogbook("no such folder/logbook.csv");
  manager->startLogging(false, nullptr);
  manager->stopLogging(false, nullptr);
  // Started and stopped with false as first argument, the logging announces neither, so the failed
  // save is the sole message.
  EXPECT_EQ(panels.messages, std::vector<std::wstring>{L"Logbook: The logbook could not be saved."});
  EXPECT_FALSE(manager->exportCSVToFile(tmp.file("missing/folder/x.csv")));
}
