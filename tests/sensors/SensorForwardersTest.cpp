// The forwarders on their own: their stored sections in data/config.ini of a temporary home, with
// recording forwarders and factories, without a hub.
#include "SensorForwarders.h"

#include "DiagnosticsCapture.h"
#include "HomePaths.h"
#include "HubFakes.h"
#include "IniFile.h"
#include "SensorHubServices.h"
#include "TempDir.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Restores its stored set-up but makes no forwarder (its device is gone).
class ForwarderlessFactory : public RecordingForwarderFactory {
 public:
  explicit ForwarderlessFactory(SensorCallLog* log) : RecordingForwarderFactory("gone", true, log) {}
  ISensorForwarder* Create() override { return nullptr; }
};

// Forwarders over a home whose data folder exists; factory 0 stores its set-up, factory 1 keeps none.
class SensorForwardersTest : public ::testing::Test {
 protected:
  SensorForwardersTest() : paths(tmp.path()) {
    tmp.write("data/.keep", "");
    services.paths = &paths;
    forwarders.addSensorForwarderFactory(storing);
    forwarders.addSensorForwarderFactory(volatileKind);
  }

  // Adds a forwarder of the storing factory with the target, as the set-up screen does.
  bool addStored(const std::string& target) {
    storing->target = target;
    return forwarders.addSensorForwarder(0, storing->Create());
  }
  std::vector<int> sections() const {
    std::vector<int> found;
    for (int i = 0; i < forwarders.getSensorForwarderCount(); ++i) found.push_back(forwarders.getSensorForwarderSection(i));
    return found;
  }
  IniFile stored() const { return IniFile(path); }
  // The targets of F0, F1, ... as the file holds them, as many as its count says.
  std::vector<std::string> storedTargets() const {
    const IniFile file = stored();
    std::vector<std::string> targets;
    const int count = std::stoi(file.get("", "ForwarderCount", "0"));
    for (int i = 0; i < count; ++i) targets.push_back(file.get("F" + std::to_string(i), "target"));
    return targets;
  }

  TempDir tmp;
  HomePaths paths;
  SensorHubServices services;
  SensorCallLog calls;
  std::vector<std::wstring> reports;
  RecordingForwarderFactory* storing = new RecordingForwarderFactory("file", true, &calls);
  RecordingForwarderFactory* volatileKind = new RecordingForwarderFactory("volatile", false, &calls);
  SensorForwarders forwarders{services, [this](const std::wstring& text) { reports.push_back(text); }};
  const std::string path = tmp.file("data/config.ini");
};

TEST_F(SensorForwardersTest, EachStoredForwarderTakesTheNextSectionAndDeletionClosesTheGap) {
  for (const char* target : {"a", "b", "c"}) ASSERT_TRUE(addStored(target));
  EXPECT_EQ(storedTargets(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(stored().get("F2", "ForwarderFactory"), "0");
  EXPECT_EQ(stored().get("F2", "ForwarderFactoryName"), "file");
  EXPECT_EQ(sections(), (std::vector<int>{0, 1, 2}));

  // A kind that keeps no set-up, and a factory index naming none, forward for this run only.
  const std::string before = TempDir::read(path);
  EXPECT_TRUE(forwarders.addSensorForwarder(1, volatileKind->Create()));
  EXPECT_TRUE(forwarders.addSensorForwarder(7, new RecordingForwarder("nameless", &calls)));
  EXPECT_EQ(TempDir::read(path), before);
  EXPECT_EQ(sections(), (std::vector<int>{0, 1, 2, -1, -1}));

  EXPECT_TRUE(forwarders.deleteSensorForwarder(1));
  EXPECT_EQ(calls.back(), "delete file:b");
  EXPECT_EQ(storedTargets(), (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(stored().isSectionAvailable("F2"));
  EXPECT_EQ(sections(), (std::vector<int>{0, 1, -1, -1}));
  EXPECT_EQ(forwarders.getSensorForwarder(1)->getName(), "file:c");

  // Removing one that names no section leaves the file alone; an entry out of range is no error.
  const std::string after = TempDir::read(path);
  EXPECT_TRUE(forwarders.deleteSensorForwarder(2));
  EXPECT_TRUE(forwarders.deleteSensorForwarder(9));
  EXPECT_TRUE(forwarders.deleteSensorForwarder(-1));
  EXPECT_EQ(TempDir::read(path), after);
  EXPECT_EQ(sections(), (std::vector<int>{0, 1, -1}));
  EXPECT_TRUE(reports.empty());
}

// The sections F0..F<n-1> are made in order; one whose factory is unknown, keeps no set-up or makes
// nothing is passed over, and the others keep the number of their own section.
TEST_F(SensorForwardersTest, StoredSectionsAreMadeInOrderPassingOverThoseThatGiveNoForwarder) {
  auto* makesNothing = new ForwarderlessFactory(&calls);
  forwarders.addSensorForwarderFactory(makesNothing);
  IniFile config;
  config.set("", "ForwarderCount", "5");
  const struct {
    const char* factory;
    const char* target;
  } sectionsStored[] = {{"0", "x"}, {"9", "unknown"}, {"1", "volatile"}, {"2", "nothing"}, {"0", "y"}};
  for (int i = 0; i < 5; ++i) {
    config.set("F" + std::to_string(i), "ForwarderFactory", sectionsStored[i].factory);
    config.set("F" + std::to_string(i), "target", sectionsStored[i].target);
  }
  int responsive = 0;
  forwarders.createStoredForwarders(&config, [&responsive] { ++responsive; });
  ASSERT_EQ(forwarders.getSensorForwarderCount(), 2);
  EXPECT_EQ(forwarders.getSensorForwarder(0)->getName(), "file:x");
  EXPECT_EQ(forwarders.getSensorForwarder(1)->getName(), "file:y");
  EXPECT_EQ(sections(), (std::vector<int>{0, 4}));
  EXPECT_EQ(responsive, 3);  // after each Create, also the one that made nothing

  // Unloading deletes the forwarders and keeps the factories for the next load.
  forwarders.unload();
  EXPECT_EQ(forwarders.getSensorForwarderCount(), 0);
  EXPECT_EQ((SensorCallLog{calls.end() - 2, calls.end()}), (SensorCallLog{"delete file:x", "delete file:y"}));
  EXPECT_EQ(forwarders.getForwarderFactoryCount(), 3);
  EXPECT_EQ(forwarders.getForwarderFactory(2), makesNothing);
  EXPECT_EQ(forwarders.getForwarderFactory(3), nullptr);
  EXPECT_EQ(forwarders.getSensorForwarder(0), nullptr);
}

// A store that fails is told; the change holds for this run, and the sections left in the file
// are still named by their forwarders, so the next store writes to the right place.
TEST_F(SensorForwardersTest, AFailedStoreIsToldAndTheSectionsStayThoseOfTheFile) {
  for (const char* target : {"a", "b"}) ASSERT_TRUE(addStored(target));
  const std::string good = TempDir::read(path);
  // config.ini is a folder now: neither it nor its copy can be written.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  DiagnosticsCapture log;

  EXPECT_FALSE(addStored("c"));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], L"Error: the forwarder could not be stored in " + convertUtf8ToWString(path) +
                            L". It forwards until the program ends.");
  EXPECT_EQ(sections(), (std::vector<int>{0, 1, -1}));

  EXPECT_FALSE(forwarders.deleteSensorForwarder(0));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], L"Error: the forwarder could not be removed from " + convertUtf8ToWString(path) +
                            L". It stops now but returns at the next start.");
  EXPECT_EQ(calls.back(), "delete file:a");
  EXPECT_EQ(sections(), (std::vector<int>{1, -1}));  // "b" is still F1 in the file

  std::filesystem::remove(path);
  tmp.write("data/config.ini", good);
  EXPECT_TRUE(forwarders.deleteSensorForwarder(0));
  EXPECT_EQ(storedTargets(), std::vector<std::string>{"a"});
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(SensorForwardersTest, RecordsAndThePauseReachEveryForwarderInOrder) {
  ASSERT_TRUE(addStored("a"));
  forwarders.addSensorForwarder(new RecordingForwarder("b", &calls), -1);
  ScriptedSensor sensor("gps", {ISensorData::GPS});
  calls.clear();
  forwarders.forward(&sensor);
  forwarders.setAllForwarderPause(true);
  forwarders.setAllForwarderPause(false);
  EXPECT_EQ(calls, (SensorCallLog{"file:a <- gps", "b <- gps", "file:a paused", "b paused", "file:a running",
                                  "b running"}));
}

}  // namespace
