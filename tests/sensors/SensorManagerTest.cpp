/*
 * Checks how a sensor hub is built from ini settings, used, changed and emptied again. A test
 * usually creates the hub, registers factories, fills an ini object with S<n>, F<n> and D<t>
 * entries and then loads it. Factories go in before the load because FactoryIndex and
 * ForwarderFactory number them in the order of registration. Results are read from the hub's
 * getters, from the shared call log, from the panel messages and from files in a temporary folder.
 * The stored-count helpers are also tested on their own, without a hub.
 */
#include "HubFixture.h"

#include "DiagnosticsCapture.h"
#include "IConfigOverride.h"
#include "storedCounts.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Carries nothing but a name, which is enough for tests that only count the profiles in a section.
class NamedProfile : public IConfigOverride {
 public:
  std::wstring getName() override { return L"profile"; }
};

using T = ISensorData::Type;

// Lists every type from 0 up to TYPE_COUNT, so a factory given this list can serve whichever
// default a test points at it.
std::vector<T> allTypes() {
  std::vector<T> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<T>(t));
  return types;
}

// Adds nothing to the fixture but gives these tests their own suite name. GoogleTest builds a new
// fixture object for each test, so settings and call logs don't carry over from one to the next.
class SensorManagerTest : public HubTest {};

TEST_F(SensorManagerTest, MissingOrSmallSensorCountLeavesOnlyTheNullSensorAsEveryDefault) {
  // SensorCount includes the null sensor at index 0, so a count of 1 leaves no room for S1.
  for (const char* count : {"", "0", "1"}) {
    makeHub();
    addFactory("A", allTypes());
    IniFile settings;
    if (*count) settings.set("", "SensorCount", count);
    // S1 is present and valid in each pass, so only the count can be what keeps it from loading.
    settings.set("S1", "FactoryIndex", "0");
    hub->loadSensorSettingsFromIni(&settings, false);
    ASSERT_EQ(hub->getSensorInterfaceCount(), 1) << count;
    for (T type : allTypes()) {
      ISensor* sensor = hub->getDefaultSensor(type);
      ASSERT_EQ(sensor, hub->getSensorInterface(0));
      // The null sensor has to answer with a record of the type asked for, because callers use a
      // default without checking which sensor is behind it.
      ASSERT_EQ(sensor->getData(type)->getType(), type);
    }
    // Dropping the hub also drops its factories, so the next pass starts with A at index 0 again.
    hub.reset();
  }
}

TEST_F(SensorManagerTest, AnInvalidSectionDoesNotShiftTheMeaningOfLaterDefaults) {
  makeHub();
  addFactory("A", {ISensorData::GPS});
  addFactory("B", {ISensorData::ALTITUDE});
  // Four means the null sensor plus the sections S1 to S3.
  config.set("", "SensorCount", "4");
  configureSensor(1, 0);
  configureSensor(2, 7);  // no such factory
  configureSensor(3, 1);
  config.set("", "D0", "1");
  config.set("", "D5", "3");
  // If D values were list positions, this 2 would select B@S3, since S3 moves up to position 2
  // once S2 has built nothing.
  config.set("", "D6", "2");
  hub->loadSensorSettingsFromIni(&config, false);

  // The sensor list has no gap, but D<t> keeps naming sections: D5 = 3 is S3's sensor and D6 = 2
  // (the section that built nothing) is the null sensor.
  ASSERT_EQ(hub->getSensorInterfaceCount(), 3);
  EXPECT_EQ(hub->getSensorInterface(2)->getName(), "B@S3");
  EXPECT_EQ(hub->getDefaultSensor(ISensorData::GPS)->getName(), "A@S1");
  EXPECT_EQ(hub->getDefaultSensor(ISensorData::ALTITUDE)->getName(), "B@S3");
  EXPECT_EQ(hub->getDefaultSensor(ISensorData::GROUND_SPEED), hub->getSensorInterface(0));
}

TEST_F(SensorManagerTest, DefaultsOutsideTheSensorListSelectTheNullSensor) {
  makeHub();
  addFactory("A", allTypes());
  config.set("", "SensorCount", "3");
  configureSensor(1, 0);
  configureSensor(2, 0);
  // With a count of 3 the valid numbers are 0 to 2, so 3 is the first one past the end and the -1
  // below covers the other side.
  config.set("", "D5", "3");
  config.set("", "D4", "-1");
  config.set("", "D2", "2");
  hub->loadSensorSettingsFromIni(&config, false);
  EXPECT_EQ(hub->getDefaultSensor(ISensorData::ALTITUDE), hub->getSensorInterface(0));
  EXPECT_EQ(hub->getDefaultSensor(ISensorData::POSITION), hub->getSensorInterface(0));
  EXPECT_EQ(hub->getDefaultSensor(ISensorData::HEADING), hub->getSensorInterface(2));
  // The three are the null sensor and the two A sensors; the null sensor counts as an interface
  // for the type.
  EXPECT_EQ(hub->getSensorInterfaces(ISensorData::HEADING).size(), 3u);
}

// The bound for sensors is the highest stored S number plus one for the null sensor. With S1 and
// S2 stored, a count of 5 is read as 3 and reported, while a count of 3 fits and stays silent.
TEST(StoredCounts, ACountBeyondTheStoredSectionsIsReportedAndReadAsTheBound) {
  // The rows also cover a count too long for an integer, which is cut to the bound like any other
  // large one, and a negative count, which is passed through unreported. Names such as S01, Sx and
  // S1a are not taken as sensor sections, so only the null sensor's place remains and the bound is
  // 1. A section with a huge number can't raise the bound past maxStoredSensors.
  const struct {
    const char* count;
    std::vector<const char*> sections;
    int sensors;
    bool reported;
  } cases[] = {
      {"3", {"S1", "S2"}, 3, false},
      {"5", {"S1", "S2"}, 3, true},
      {"4", {"S1", "S3"}, 4, false},  // a gap below the last section is the loader's own business
      {"100000000", {}, 1, true},
      {"99999999999999999999", {"S1"}, 2, true},
      {"2", {"S01", "Sx", "S1a", "P7"}, 1, true},
      {"", {}, 0, false},
      {"-4", {}, -4, false},
      {"100000000", {"S99999999"}, maxStoredSensors, true},
  };
  for (const auto& c : cases) {
    IniFile config;
    config.set("", "SensorCount", c.count);
    for (const char* section : c.sections) config.set(section, "FactoryIndex", "0");
    DiagnosticsCapture log;
    EXPECT_EQ(storedSensorCount(config), c.sensors) << c.count;
    // Taking the log here ties any report to this row's single call.
    EXPECT_EQ(!log.take().empty(), c.reported) << c.count;
  }
  IniFile forwarders;
  forwarders.set("", "ForwarderCount", "7");
  forwarders.set("F0", "ForwarderFactory", "0");
  forwarders.set("F2", "ForwarderFactory", "0");
  DiagnosticsCapture log;
  // Forwarders are numbered from 0 and have no null entry, so the highest section F2 gives 3, even
  // though F1 is absent.
  EXPECT_EQ(storedForwarderCount(forwarders), 3);
  EXPECT_EQ(log.take(), "Error: \"ForwarderCount\" 7 in the configuration is more than it holds; 3 are read\n");
  forwarders.set("", "ForwarderCount", "100000000");
  forwarders.removeSection("F0");
  forwarders.removeSection("F2");
  // Without any F section the bound drops to 0, whereas the sensor count keeps 1 for the null
  // sensor.
  EXPECT_EQ(storedForwarderCount(forwarders), 0);
}

// Goes through the whole load to show that both loaders use the bounded counts and don't loop up
// to the stored number.
TEST_F(SensorManagerTest, AHugeStoredCountLoadsOnlyWhatIsStored) {
  makeHub();
  addFactory("A", {ISensorData::GPS});
  hub->getForwarders().addSensorForwarderFactory(new RecordingForwarderFactory("file", true, &calls));
  config.set("", "SensorCount", "100000000");
  configureSensor(1, 0);
  config.set("", "ForwarderCount", "100000000");
  config.set("F0", "ForwarderFactory", "0");
  DiagnosticsCapture log;
  hub->loadSensorSettingsFromIni(&config, false);
  // The null sensor and S1.
  EXPECT_EQ(hub->getSensorInterfaceCount(), 2);
  EXPECT_EQ(hub->getForwarders().getSensorForwarderCount(), 1);
  const std::string reported = log.take();
  EXPECT_NE(reported.find("\"SensorCount\" 100000000 in the configuration is more than it holds; 2 are read"),
            std::string::npos);
  EXPECT_NE(reported.find("\"ForwarderCount\" 100000000"), std::string::npos);
}

// Each case stores at most one key, so the other settings keep their defaults. The trackMode pair
// shows that the text is compared with its case: "Magnetic North" gives 1 and "magnetic north"
// falls back to 0.
TEST_F(SensorManagerTest, GlobalSettingsAreReadAsStored) {
  struct Case {
    const char* key;
    const char* value;
    std::function<void(SensorManager&)> check;
  };
  // A null value means the key is not written at all, which is how the defaults for an absent key
  // are checked.
  const std::vector<Case> cases = {
      {"trackMode", "Magnetic North",
       [](SensorManager& h) { EXPECT_EQ(h.getDeriver().getTrackBearingReference(), 1); }},
      {"trackMode", "magnetic north",
       [](SensorManager& h) { EXPECT_EQ(h.getDeriver().getTrackBearingReference(), 0); }},
      {"iaqSensitivity", "medium", [](SensorManager& h) { EXPECT_EQ(h.getIAQSensitivity(), 1); }},
      {"iaqSensitivity", "", [](SensorManager& h) { EXPECT_EQ(h.getIAQSensitivity(), 1); }},
      {"iaqSensitivity", "off", [](SensorManager& h) { EXPECT_EQ(h.getIAQSensitivity(), 3); }},
      {"deriveVerticalSpeedFromPressure", nullptr,
       [](SensorManager& h) { EXPECT_TRUE(h.getDeriver().isDerivingVerticalSpeedFromPressure()); }},
      {"deriveVerticalSpeedFromPressure", "0",
       [](SensorManager& h) { EXPECT_FALSE(h.getDeriver().isDerivingVerticalSpeedFromPressure()); }},
      {"trafficWarningAlitude", nullptr, [](SensorManager& h) { EXPECT_EQ(h.getTrafficWarningAltitude(), 0); }},
      {"enableTrafficWarnings", "1", [](SensorManager& h) { EXPECT_TRUE(h.areTrafficWarningsEnabled()); }},
  };
  for (const Case& c : cases) {
    // The null check is needed because building a std::string from a null pointer is undefined.
    SCOPED_TRACE(std::string(c.key) + "=" + (c.value ? c.value : "(absent)"));
    makeHub();
    IniFile settings;
    if (c.value) settings.set("", c.key, c.value);
    hub->loadSensorSettingsFromIni(&settings, false);
    c.check(*hub);
    hub.reset();
  }
}

TEST_F(SensorManagerTest, LoadingTellsPanelsAndSensorsAndUnloadEmptiesEverything) {
  makeHub();
  addFactory("A", {ISensorData::GPS});
  auto* forwarders = new RecordingForwarderFactory("udp", true, &calls);
  hub->getForwarders().addSensorForwarderFactory(forwarders);
  config.set("", "SensorCount", "2");
  configureSensor(1, 0);
  config.set("", "ForwarderCount", "1");
  config.set("F0", "ForwarderFactory", "0");
  config.set("F0", "target", "host");
  // Set before the load on purpose: loading must discard levels pushed earlier, as the empty list
  // below shows.
  hub->getPushedValues().setOverrideBatteryLevels({0.5f});
  hub->loadSensorSettingsFromIni(&config, false);

  EXPECT_EQ(panels.sensorsChanged, 1);
  EXPECT_TRUE(hub->getPushedValues().getOverrideBatteryLevels().empty());
  // During the load the sensor is told of the aircraft exactly once, and nothing else is logged.
  EXPECT_EQ(calls, (SensorCallLog{"aircraft A@S1"}));
  ASSERT_EQ(hub->getForwarders().getSensorForwarderCount(), 1);
  EXPECT_EQ(hub->getForwarders().getSensorForwarder(0)->getName(), "udp:host");
  EXPECT_EQ(hub->getForwarders().getSensorForwarderSection(0), 0);

  calls.clear();
  hub->unload();
  // Forwarders are deleted before the sensors.
  EXPECT_EQ(calls, (SensorCallLog{"delete udp:host", "delete A@S1"}));
  EXPECT_EQ(hub->getSensorInterfaceCount(), 0);
  // After unloading even the null sensor is gone, so a default is nullptr here and not the null
  // sensor that a loaded hub would return.
  EXPECT_EQ(hub->getDefaultSensor(ISensorData::GPS), nullptr);
}

TEST_F(SensorManagerTest, TheChooserRewritesTheSettingsBeforeTheyAreRead) {
  makeHub();
  addFactory("A", {ISensorData::GPS});
  ScriptedSettingsUI ui;
  // The settings start without any sensor, so the two interfaces counted below can only come from
  // what the chooser writes here.
  ui.choose = [](IniFile* settings) {
    settings->set("", "SensorCount", "2");
    settings->set("S1", "FactoryIndex", "0");
  };
  hub->setSettingsUI(&ui);
  // The second argument asks for the chooser, which runs on the same ini object that is then read.
  hub->loadSensorSettingsFromIni(&config, true);
  EXPECT_EQ(ui.chooserRuns, 1);
  EXPECT_EQ(hub->getSensorInterfaceCount(), 2);
  hub->unload();
  // The chooser's entries are still in config, so this load needs no second run.
  hub->loadSensorSettingsFromIni(&config, false);
  EXPECT_EQ(ui.chooserRuns, 1);
}

TEST_F(SensorManagerTest, SetAllPossibleDefaultsAndFindUsedSensorFactory) {
  makeHub();
  addFactory("A", {ISensorData::GPS, ISensorData::POSITION});
  // Section S2 uses factory 0. The different numbers make it visible below which of the two a
  // result refers to.
  configureSensor(2, 0);
  hub->setAllPossibleDefaults(&config, 0);
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) EXPECT_EQ(config.get("", "D" + std::to_string(t)), "0");
  // With every default on the null sensor there is no sensor in use, and the answer is 0.
  EXPECT_EQ(SensorManager::findUsedSensorFactory(&config), 0);

  // Only types that the section's factory serves are pointed at sensor 2: D0 and D4 change, while
  // D5 keeps its 0.
  hub->setAllPossibleDefaults(&config, 2);
  EXPECT_EQ(config.get("", "D0"), "2");
  EXPECT_EQ(config.get("", "D4"), "2");
  EXPECT_EQ(config.get("", "D5"), "0");
  // The result is the sensor number shared by the defaults, 2, and not the factory index 0 stored
  // in S2. Defaults of 0 don't spoil the match.
  EXPECT_EQ(SensorManager::findUsedSensorFactory(&config), 2);

  // Now the defaults name both sensor 2 and sensor 1, so there is no single answer and the result
  // is 0.
  config.set("", "D7", "1");
  EXPECT_EQ(SensorManager::findUsedSensorFactory(&config), 0);
  // A section naming no factory leaves every key as it was.
  configureSensor(3, 9);
  hub->setAllPossibleDefaults(&config, 3);
  EXPECT_EQ(config.get("", "D0"), "2");
}

// Sections in the file stay numbered without gaps. Deleting the first of a, b and c moves b from
// F1 to F0 and c from F2 to F1, removes F2, and the section numbers held by the hub move with
// them.
TEST_F(SensorManagerTest, StoredForwardersKeepNamingTheirOwnSectionsAfterDeletion) {
  makeHub();
  auto* storing = new RecordingForwarderFactory("file", true, &calls);
  hub->getForwarders().addSensorForwarderFactory(storing);
  hub->getForwarders().addSensorForwarderFactory(new RecordingForwarderFactory("volatile", false, &calls));
  const std::string path = tmp.file("data/config.ini");
  for (const char* target : {"a", "b", "c"}) {
    // The factory takes its target at the time of Create, so it is changed before each forwarder
    // is made.
    storing->target = target;
    hub->getForwarders().addSensorForwarder(0, storing->Create());
  }
  IniFile stored(path);
  EXPECT_EQ(stored.get("", "ForwarderCount"), "3");
  EXPECT_EQ(stored.get("F2", "target"), "c");
  EXPECT_EQ(stored.get("F2", "ForwarderFactoryName"), "file");

  hub->getForwarders().deleteSensorForwarder(0);
  // The file is read anew because the earlier object still holds the contents from before the
  // deletion.
  stored = IniFile(path);
  EXPECT_EQ(stored.get("", "ForwarderCount"), "2");
  EXPECT_EQ(stored.get("F0", "target"), "b");
  EXPECT_EQ(stored.get("F1", "target"), "c");
  EXPECT_FALSE(stored.isSectionAvailable("F2"));
  EXPECT_EQ(hub->getForwarders().getSensorForwarderSection(0), 0);
  EXPECT_EQ(hub->getForwarders().getSensorForwarderSection(1), 1);

  // Deleting the last one needs no renumbering; its section just disappears.
  hub->getForwarders().deleteSensorForwarder(1);
  stored = IniFile(path);
  EXPECT_EQ(stored.get("", "ForwarderCount"), "1");
  EXPECT_FALSE(stored.isSectionAvailable("F1"));

  // A factory that keeps no set-up adds a forwarder for this run only and touches no file.
  const std::string before = TempDir::read(path);
  hub->getForwarders().addSensorForwarder(1, new RecordingForwarder("temp", &calls));
  // Section -1 marks a forwarder that has no place in the file.
  EXPECT_EQ(hub->getForwarders().getSensorForwarderSection(1), -1);
  hub->getForwarders().deleteSensorForwarder(1);
  EXPECT_EQ(TempDir::read(path), before);
  EXPECT_EQ(calls.back(), "delete temp");
}

// A store that fails is said on screen and in the log; what the user did holds for this run, and
// the sections that stay in the file are still named by their forwarders.
TEST_F(SensorManagerTest, AFailedStoreOfTheForwardersOrAutopilotSettingsIsSaidAndTheChangeKept) {
  makeHub();
  auto* storing = new RecordingForwarderFactory("file", true, &calls);
  hub->getForwarders().addSensorForwarderFactory(storing);
  const std::string path = tmp.file("data/config.ini");
  for (const char* target : {"a", "b"}) {
    storing->target = target;
    // Both stores must succeed first, as the rest relies on a being F0 and b being F1.
    ASSERT_TRUE(hub->getForwarders().addSensorForwarder(0, storing->Create()));
  }
  const std::string stored = TempDir::read(path);
  // Finds the message that begins with the prefix and checks that it is a timed alert. The test
  // for empty text must come first: without a match the search may end at end(), which must not be
  // dereferenced.
  const auto alert = [this](const std::wstring& prefix) {
    const std::wstring text = panels.find(prefix);
    const auto entry = std::find_if(panels.messages.begin(), panels.messages.end(),
                                    [&](const auto& message) { return message.second.text == text; });
    return !text.empty() && entry->second.colour == IPanelNotices::ALERT && entry->second.durationMs > 0;
  };

  // config.ini is a folder now: neither it nor its copy can be written.
  fs::remove(path);
  // Keeps later writes from succeeding without relying on file permissions, which don't stop a
  // privileged user.
  fs::create_directory(path);
  DiagnosticsCapture log;
  storing->target = "c";
  // The return value tells of the failed store only. The forwarder itself is added, with section
  // -1 because the file has no entry for it.
  EXPECT_FALSE(hub->getForwarders().addSensorForwarder(0, storing->Create()));
  EXPECT_TRUE(alert(L"Error: the forwarder could not be stored in " + convertUtf8ToWString(path)));
  ASSERT_EQ(hub->getForwarders().getSensorForwarderCount(), 3);
  EXPECT_EQ(hub->getForwarders().getSensorForwarderSection(2), -1);

  // Clears the earlier alert so that the next check can only be met by a new message.
  panels.messages.clear();
  EXPECT_FALSE(hub->getForwarders().deleteSensorForwarder(0));
  EXPECT_TRUE(alert(L"Error: the forwarder could not be removed from " + convertUtf8ToWString(path)));
  // The hub now holds b and c, while the file contents saved above still have a as F0 and b as F1.
  ASSERT_EQ(hub->getForwarders().getSensorForwarderCount(), 2);
  EXPECT_EQ(hub->getForwarders().getSensorForwarderSection(0), 1);  // "b" is still F1 in the file
  EXPECT_EQ(calls.back(), "delete file:a");

  panels.messages.clear();
  fs::remove(tmp.file("data/autopilotConfig.ini"));
  fs::create_directory(tmp.file("data/autopilotConfig.ini"));
  hub->getAutopilotSource().getAutopilotConfig()->set("", "GPRMC.enabled", "1");
  EXPECT_FALSE(hub->getAutopilotSource().writeAutopilotConfig());
  EXPECT_TRUE(alert(L"Error: the autopilot settings could not be written to "));
  // The value set in memory outlives the failed write.
  EXPECT_EQ(hub->getAutopilotSource().getAutopilotConfig()->get("", "GPRMC.enabled"), "1");
  const std::string logged = log.take();
  for (const char* said : {"forwarder could not be stored", "forwarder could not be removed",
                           "autopilot settings could not be written"})
    EXPECT_NE(logged.find(said), std::string::npos) << said;

  // Writable again, the file takes the next change from what it holds.
  fs::remove(path);
  tmp.write("data/config.ini", stored);
  // Index 0 in the hub is b, whose section is still F1. So F1 is removed and F0 keeps a, with a
  // count of 1. Using the list index as the section would have removed a instead.
  EXPECT_TRUE(hub->getForwarders().deleteSensorForwarder(0));
  EXPECT_EQ(IniFile(path).get("F0", "target"), "a");
  EXPECT_EQ(IniFile(path).get("", "ForwarderCount"), "1");
}

// Among the registered replay sensors the one named by the largest number of defaults becomes the
// primary one. In the second case sensor 1 has only D0 while sensor 2 has D4 and D5, so sensor 2
// wins.
TEST_F(SensorManagerTest, TheReplaySensorServingMostDefaultsDrivesThePlayback) {
  // Replay sensors register while they are created, before the defaults are read.
  struct Case {
    std::vector<std::pair<int, const char*>> defaults;  // D<t> = sensor
    int primary;
  };
  const Case cases[] = {
      {{{0, "2"}}, 2},
      {{{0, "1"}, {4, "2"}, {5, "2"}}, 2},
      {{{0, "1"}, {4, "2"}}, 1},  // a tie keeps the earlier sensor
      {{}, 1},                    // serving nothing, the first one still drives the controls
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.primary);
    makeHub();
    auto* factory = addFactory("Replay", allTypes());
    // Runs inside the load below, when the hub exists but its defaults are not known yet, so the
    // choice has to be settled after they are read.
    factory->onCreate = [this](ScriptedSensor* sensor) { hub->getPlayback().registerSeekableSensor(sensor); };
    IniFile settings;
    settings.set("", "SensorCount", "3");
    settings.set("S1", "FactoryIndex", "0");
    settings.set("S2", "FactoryIndex", "0");
    for (const auto& entry : c.defaults) settings.set("", "D" + std::to_string(entry.first), entry.second);
    hub->loadSensorSettingsFromIni(&settings, false);
    // No section is skipped here, so the section number is also the position in the sensor list.
    EXPECT_EQ(hub->getPlayback().getPrimarySeekableSensor(), hub->getSensorInterface(c.primary));
    hub.reset();
  }
}

// Registration after a load can use the defaults already read, so each new sensor is compared
// straight away.
TEST_F(SensorManagerTest, AReplaySensorRegisteredAfterALoadIsWeighedAtOnce) {
  makeHub();
  addFactory("Replay", allTypes());
  config.set("", "SensorCount", "3");
  configureSensor(1, 0);
  configureSensor(2, 0);
  config.set("", "D0", "2");
  hub->loadSensorSettingsFromIni(&config, false);
  EXPECT_EQ(hub->getPlayback().getPrimarySeekableSensor(), nullptr);
  hub->getPlayback().registerSeekableSensor(sensor(1));
  // Sensor 1 serves no default but is the only candidate, so it is taken. Sensor 2 serves D0 and
  // replaces it as soon as it registers.
  EXPECT_EQ(hub->getPlayback().getPrimarySeekableSensor(), sensor(1));
  hub->getPlayback().registerSeekableSensor(sensor(2));
  EXPECT_EQ(hub->getPlayback().getPrimarySeekableSensor(), sensor(2));
  // A new load forgets the primary sensor of the last one.
  hub->unload();
  hub->loadSensorSettingsFromIni(&config, false);
  EXPECT_EQ(hub->getPlayback().getPrimarySeekableSensor(), nullptr);
}

TEST_F(SensorManagerTest, ProfileSectionsAndReceiverRegistration) {
  makeHub();
  hub->getOverrideProfiles().addSensorConfigOverrideSection(L"1.");
  // A profile goes into the section added last, so the order of these calls decides the grouping:
  // one under the first section and two under the second.
  hub->getOverrideProfiles().addSensorConfigOverride(new NamedProfile);
  hub->getOverrideProfiles().addSensorConfigOverrideSection(L"2.");
  hub->getOverrideProfiles().addSensorConfigOverride(new NamedProfile);
  hub->getOverrideProfiles().addSensorConfigOverride(new NamedProfile);
  EXPECT_EQ(hub->getOverrideProfiles().getConfigOverrideSectionSize(0), 1u);
  EXPECT_EQ(hub->getOverrideProfiles().getConfigOverrideSectionSize(1), 2u);
  // An index past the last section gives a size of 0.
  EXPECT_EQ(hub->getOverrideProfiles().getConfigOverrideSectionSize(2), 0u);

  RecordingReceiver a("a", &calls);
  RecordingReceiver b("b", &calls);
  hub->registerSensorDataReceiver(&a);
  // Removing a receiver that was never registered must leave a in place.
  hub->unregisterSensorDataReceiver(&b);
  hub->registerSensorDataReceiver(&a);
  hub->loadSensorSettingsFromIni(&config, false);
  calls.clear();
  hub->Update();
  // Registrations are not merged: a was registered twice and is therefore called twice in one
  // step.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "receiver a"), 2);
}

TEST_F(SensorManagerTest, CalibrationShutdownAndForwarderPauseReachEverySensorInOrder) {
  makeHub();
  addFactory("A", {ISensorData::GPS});
  addFactory("B", {ISensorData::GPS});
  hub->getForwarders().addSensorForwarderFactory(new RecordingForwarderFactory("f", false, &calls));
  config.set("", "SensorCount", "3");
  configureSensor(1, 0);
  configureSensor(2, 1);
  hub->loadSensorSettingsFromIni(&config, false);
  // No sensor accepts the calibration yet, so the press reports false.
  EXPECT_FALSE(hub->OnCalibrationButtonPressed());
  sensor(2)->calibrates = true;
  // One accepting sensor is enough for true, even though the sensor before it declines.
  EXPECT_TRUE(hub->OnCalibrationButtonPressed());

  hub->getForwarders().addSensorForwarder(new RecordingForwarder("x", &calls), -1);
  // Cleared after the set-up so that the log holds only the pause and the shutdown.
  calls.clear();
  hub->getForwarders().setAllForwarderPause(true);
  hub->tryShutdown();
  EXPECT_EQ(calls, (SensorCallLog{"x paused", "shutdown A@S1", "shutdown B@S2"}));
  // The system command is issued once for the hub, not once for each sensor.
  EXPECT_EQ(commands, (std::vector<std::string>{"shutdown now"}));
}

// The calibration button takes the default attitude sensor's name for it; without sensors none.
TEST_F(SensorManagerTest, TheCalibrationButtonIsNamedByTheAttitudeSensor) {
  makeHub();
  std::wstring label = L"unchanged";
  // On false the output argument must stay untouched, so a caller can put its own text in first.
  EXPECT_FALSE(hub->getCalibrationLabel(label));
  EXPECT_EQ(label, L"unchanged");
  // The name is set after the load, so the hub has to ask the sensor on each call and can't keep
  // an earlier answer.
  loadOneSensor({ISensorData::ATTITUDE})->calibrationLabel = L"Playback";
  EXPECT_TRUE(hub->getCalibrationLabel(label));
  EXPECT_EQ(label, L"Playback");
}

// Autopilot settings that cannot be read whole (here there but giving no byte: a folder in the
// file's place reads as no permission does) are said and kept, and their last good copy used.
TEST_F(SensorManagerTest, AutopilotSettingsThatCannotBeReadAreSaidAndKept) {
  // Writing a file below this name makes autopilotConfig.ini itself a folder.
  tmp.write("data/autopilotConfig.ini/inside", "x");
  tmp.write("data/autopilotConfig.ini.bak", "GPRMC.enabled = 1\n");
  // Creating the hub is enough to read the autopilot settings, so both entries must be in place
  // before this.
  makeHub();
  EXPECT_EQ(hub->getAutopilotSource().getAutopilotConfig()->get("", "GPRMC.enabled"), "1");
  const std::wstring told = panels.find(L"Error: the autopilot settings file ");
  EXPECT_NE(told.find(L"(nothing could be read: Is a directory). It is kept as "), std::wstring::npos);
  EXPECT_NE(told.find(L"The last good copy of the settings is used."), std::wstring::npos);
  // The name now holds the text of the backup, which shows that the unreadable entry was moved
  // away and the good copy put back.
  EXPECT_EQ(TempDir::read(tmp.file("data/autopilotConfig.ini")), "GPRMC.enabled = 1\n");
}

TEST_F(SensorManagerTest, AutopilotSettingsAreWrittenToTheDataFolder) {
  makeHub();
  hub->getAutopilotSource().getAutopilotConfig()->set("", "GPRMC.enabled", "1");
  hub->getAutopilotSource().writeAutopilotConfig();
  EXPECT_EQ(IniFile(tmp.file("data/autopilotConfig.ini")).get("", "GPRMC.enabled"), "1");
  // A second manager on the same services reads the settings when it is built, so the value can
  // only reach it through the file.
  SensorManager second(services);
  EXPECT_EQ(second.getAutopilotSource().getAutopilotConfig()->get("", "GPRMC.enabled"), "1");
}

}  // namespace
