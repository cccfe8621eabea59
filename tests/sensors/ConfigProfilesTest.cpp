/*
 * Applies ready-made configuration profiles to copies of an ini file and checks which sensor
 * sections and assignments they write. The fixture fills a hub with named factories and stores an
 * older set-up, so a test can tell profiles that clear old sections from those that write over
 * them. A profile finds its factory in the hub, asks the scripted environment where it needs a
 * choice, the device's sensors or a unit's answer, and then writes S1, in one case also S2, and
 * the D keys. Several tests check that a profile returning false leaves the file as it was.
 */
#include "HubFixture.h"

#include "Brimolith2Config.h"
#include "CustomConfig.h"
#include "DiagnosticsCapture.h"
#include "ElektraSolarConfig.h"
#include "FlightSimulatorConfig.h"
#include "FlyBoxConfig.h"
#include "GDL90Config.h"
#include "GDL90WeatherTraffic.h"
#include "IProfileEnvironment.h"
#include "InternalGNSSConfig.h"
#include "InternalSensorConfig.h"
#include "LevilConfig.h"
#include "LogFileConfig.h"
#include "PilotAwareConfig.h"
#include "PositionSimulatorConfig.h"
#include "QuorvoVerovazaBrimolithConfig.h"
#include "TalosConfig.h"
#include "configProfiles.h"

#include <gtest/gtest.h>

namespace {

// Plays the user and the device. Answers come from the public fields, whose defaults let a profile
// succeed with the first list item, so a test sets just what should differ; titles and messages
// are kept in order.
class ScriptedEnvironment : public IProfileEnvironment {
 public:
  int chooseFromList(const std::wstring& title, const std::vector<std::wstring>& items) override {
    titles.push_back(title);
    return choice;
  }
  void showMessage(const std::wstring& text) override { messages.push_back(text); }
  void showState(const std::wstring&) override {}
  void probeDeviceSensors(bool& g, bool& a, bool& m, bool& n) override {
    g = gyroscope;
    a = accelerometer;
    m = magnetometer;
    n = gnss;
  }
  bool connectFirstGenerationUnit() override { return unitAnswers; }

  int choice = 0;
  bool gyroscope = true, accelerometer = true, magnetometer = true, gnss = true;
  bool unitAnswers = true;
  std::vector<std::wstring> titles;
  std::vector<std::wstring> messages;
};

// The factories in the program's stored order, under their names.
class ConfigProfilesTest : public HubTest {
 protected:
  void SetUp() override {
    makeHub();
    // The position in this list is the FactoryIndex a profile must write, such as 6 for the GDL90
    // device, so inserting a name shifts the numbers expected below.
    const char* names[] = {"Vedurire VezuvuRevuzi", "LogFile", "UDP", "Flybox Autopilot + Sensors",
                           "FlightGear Flight Simulator", "XPlane Flight Simulator", "GDL90 compatible device",
                           "Position Simulation", "RPCSensor", "VOZ Azezade / Brimolith 2"};
    // The GDL90 factory alone supplies traffic, the others attitude instead; this decides whether
    // a one-sensor profile takes over D15.
    for (const char* name : names)
      addFactory(name, {ISensorData::GPS, ISensorData::POSITION, name == std::string("GDL90 compatible device")
                                                                      ? ISensorData::TRAFFIC
                                                                      : ISensorData::ATTITUDE});
    // An earlier three-sensor set-up.
    config.set("", "SensorCount", "3");
    // SensorCount includes section S0, so 3 covers S1 and S2.
    config.set("S1", "configMode", "OLD");
    config.set("S2", "FactoryIndex", "2");
    // A D key holds the number of the sensor that supplies one data type; D15 is traffic, given
    // here to sensor 2.
    config.set("", "D15", "2");
  }

  ScriptedEnvironment env;
};

TEST_F(ConfigProfilesTest, FixedProfilesWriteTheirSensorWithoutClearing) {
  struct Case {
    std::unique_ptr<IConfigOverride> profile;
    const char* name;
    const char* index;
  };
  Case cases[] = {
      {std::make_unique<PositionSimulatorConfig>(hub.get(), &env), "Position Simulation", "7"},
      {std::make_unique<FlyBoxConfig>(hub.get(), &env), "Flybox Autopilot + Sensors", "3"},
      {std::make_unique<Brimolith2Config>(hub.get(), &env), "VOZ Azezade / Brimolith 2", "9"},
      {std::make_unique<ElektraSolarConfig>(hub.get(), &env), "RPCSensor", "8"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile ini = config;
    ASSERT_TRUE(c.profile->OnConfigChosen(&ini));
    // One sensor and S0 make 2, so the old S2 is still in the file but no longer counted.
    EXPECT_EQ(ini.get("", "SensorCount"), "2");
    EXPECT_EQ(ini.get("S1", "FactoryName"), c.name);
    EXPECT_EQ(ini.get("S1", "FactoryIndex"), c.index);
    EXPECT_EQ(ini.get("S1", "configMode"), "OLD");  // kept beside the new keys
    EXPECT_TRUE(ini.isSectionAvailable("S2"));
    EXPECT_EQ(ini.get("", "D0"), "1");
  }
  IniFile ini = config;
  ElektraSolarConfig(hub.get(), &env).OnConfigChosen(&ini);
  EXPECT_EQ(ini.get("S1", "flavor"), "Elektra Solar");
  EXPECT_EQ(ini.get("S1", "port"), "48753");
  EXPECT_TRUE(Brimolith2Config(hub.get(), &env).isApplicableWebsiteURL());
  EXPECT_FALSE(FlyBoxConfig(hub.get(), &env).isApplicableWebsiteURL());
}

TEST_F(ConfigProfilesTest, GDL90FlavoursClearAndSetTheirKeys) {
  IniFile ini = config;
  ASSERT_TRUE(LevilConfig(hub.get(), &env).OnConfigChosen(&ini));
  EXPECT_EQ(ini.get("S1", "port"), "43211");
  EXPECT_EQ(ini.get("S1", "flavor"), "Levil");
  EXPECT_EQ(ini.get("S1", "FactoryIndex"), "6");
  // Unlike the fixed profiles, this one deletes the old sections before it writes, so both S2 and
  // the old configMode are gone.
  EXPECT_FALSE(ini.isSectionAvailable("S2"));
  EXPECT_EQ(ini.get("S1", "configMode"), "");
  // Traffic is one of the receiver's types, so it now names sensor 1.
  EXPECT_EQ(ini.get("", "D15"), "1");

  ini = config;
  ASSERT_TRUE(TalosConfig(hub.get(), &env).OnConfigChosen(&ini));
  EXPECT_EQ(ini.get("S1", "port"), "4000");
  EXPECT_EQ(ini.get("S1", "flavor"), "Talos");
  // Applied to the file Talos has just written, so its flavour has to replace the other.
  ASSERT_TRUE(PilotAwareConfig(hub.get(), &env).OnConfigChosen(&ini));
  EXPECT_EQ(ini.get("S1", "flavor"), "PilotAware");
}

TEST_F(ConfigProfilesTest, InternalSensorsNeedAllFourDeviceSensors) {
  env.magnetometer = false;
  InternalSensorConfig internal(hub.get(), &env);
  IniFile ini = config;
  EXPECT_FALSE(internal.OnConfigChosen(&ini));
  // The device sensors are checked before anything is written.
  EXPECT_EQ(ini.toString(), config.toString());
  ASSERT_EQ(env.messages.size(), 1u);
  EXPECT_EQ(env.messages[0],
            L"Error: A gyroscope, accelerometer, magnetometer and GPS/GNSS receiver is required.\n"
            L"Magnetometer is missing.\n");

  // GNSS only never asks for the device sensors.
  ASSERT_TRUE(InternalGNSSConfig(hub.get(), &env).OnConfigChosen(&ini));
  EXPECT_EQ(ini.get("S1", "configMode"), "INTERNAL_GNSS_ONLY");
  EXPECT_EQ(ini.get("S1", "slerpPerSecond"), "0.7");
  EXPECT_EQ(ini.get("S1", "timeout"), "2000");
  EXPECT_FALSE(ini.isSectionAvailable("S2"));
  // A type sensor 1 does not supply keeps its old value, which the loader treats as no sensor.
  EXPECT_EQ(ini.get("", "D15"), "2");
}

TEST_F(ConfigProfilesTest, TrafficAndWeatherCombinationWithGNSSOnly) {
  // Item 1 is the variant with GNSS only, which must work although the device reports no sensors;
  // item 0 needs all four.
  env.choice = 1;
  env.gyroscope = env.accelerometer = env.magnetometer = env.gnss = false;
  GDL90WeatherTraffic profile(hub.get(), &env);
  IniFile ini = config;
  ASSERT_TRUE(profile.OnConfigChosen(&ini));
  EXPECT_TRUE(env.messages.empty());
  // S1 is the device itself and S2 the receiver, so with S0 the count is 3. The receiver gets D15
  // for traffic, while D0 goes to sensor 1.
  EXPECT_EQ(ini.get("", "SensorCount"), "3");
  EXPECT_EQ(ini.get("S1", "configMode"), "INTERNAL_GNSS_ONLY");
  EXPECT_EQ(ini.get("S2", "FactoryName"), "GDL90 compatible device");
  EXPECT_EQ(ini.get("S2", "port"), "4000");
  EXPECT_EQ(ini.get("", "D15"), "2");
  EXPECT_EQ(ini.get("", "D18"), "2");
  EXPECT_EQ(ini.get("", "D0"), "1");

  env.choice = 0;  // AHRS needs the sensors this device lacks
  ini = config;
  EXPECT_FALSE(profile.OnConfigChosen(&ini));
  // All missing sensors are listed in one message, a line for each, instead of stopping at the
  // first.
  EXPECT_EQ(env.messages.back(),
            L"Error: A gyroscope, accelerometer, magnetometer and GPS/GNSS receiver is required.\n"
            L"Gyroscope is missing.\nAccelerometer is missing.\nMagnetometer is missing.\nGNSS/GPS is missing.\n");
}

TEST_F(ConfigProfilesTest, CancelledOrFailedStepsWriteNothing) {
  const std::string before = config.toString();
  env.choice = 2;
  // The same copy passes through three refusals, so a write by any of them shows in the one
  // comparison after them.
  IniFile ini = config;
  EXPECT_FALSE(FlightSimulatorConfig(hub.get(), &env).OnConfigChosen(&ini));
  EXPECT_FALSE(GDL90WeatherTraffic(hub.get(), &env).OnConfigChosen(&ini));
  env.unitAnswers = false;
  EXPECT_FALSE(QuorvoVerovazaBrimolithConfig(hub.get(), &env).OnConfigChosen(&ini));
  EXPECT_EQ(ini.toString(), before);

  env.choice = 1;
  ASSERT_TRUE(FlightSimulatorConfig(hub.get(), &env).OnConfigChosen(&ini));
  EXPECT_EQ(ini.get("S1", "FactoryName"), "XPlane Flight Simulator");
  EXPECT_EQ(ini.get("S1", "FactoryIndex"), "5");
  EXPECT_EQ(env.titles.back(), L"Please select your Flight Simulator:");
}

TEST_F(ConfigProfilesTest, AMissingFactoryIsLoggedAndWritesNothing) {
  // A manager without factories makes every lookup fail. The combined profile needs two factories
  // but reports the failure in a single line.
  SensorManager empty(services);
  DiagnosticsCapture capture;
  IniFile ini = config;
  EXPECT_FALSE(GDL90Config(&empty, &env).OnConfigChosen(&ini));
  EXPECT_FALSE(LogFileConfig(&empty, &env).OnConfigChosen(&ini));
  EXPECT_FALSE(GDL90WeatherTraffic(&empty, &env).OnConfigChosen(&ini));
  EXPECT_EQ(capture.take(),
            "Fatal error: SensorFactory not found.\nFatal error: SensorFactory not found.\n"
            "Fatal error: SensorFactories not found.\n");
  EXPECT_EQ(ini.toString(), config.toString());
}

TEST_F(ConfigProfilesTest, LogFileProfileRunsTheReplaySetUpOnTheFirstSection) {
  // Index 1 is LogFile in the fixture's list; the cast holds only while the fixture adds
  // ScriptedSensorFactory objects.
  auto* replay = static_cast<ScriptedSensorFactory*>(hub->getSensorFactories()[1]);
  replay->setupResult = false;
  IniFile ini = config;
  EXPECT_FALSE(LogFileConfig(hub.get(), &env).OnConfigChosen(&ini));
  replay->setupResult = true;
  ASSERT_TRUE(LogFileConfig(hub.get(), &env).OnConfigChosen(&ini));
  EXPECT_EQ(ini.get("S1", "configured"), "LogFile");
  EXPECT_EQ(ini.get("S1", "FactoryIndex"), "1");
  // The old S2 stays, as this profile writes without clearing.
  EXPECT_TRUE(ini.isSectionAvailable("S2"));
}

TEST_F(ConfigProfilesTest, SharedHelpers) {
  // Names must match exactly, including case; no match and an empty list both give -1.
  EXPECT_EQ(findSensorFactory(hub->getSensorFactories(), "gdl90 compatible device"), -1);
  EXPECT_EQ(findSensorFactory({}, "LogFile"), -1);
  EXPECT_EQ(findSensorFactory(hub->getSensorFactories(), "LogFile"), 1);
  // Deletion goes by the stored SensorCount, not by the sections present. Without a count S5 stays
  // and the count becomes 1; with a count of 3, S0 and S2 are removed and S5, beyond the count,
  // stays again.
  IniFile ini;
  ini.set("S5", "x", "1");
  deleteAllSensorConfigs(&ini);
  EXPECT_EQ(ini.get("", "SensorCount"), "1");
  EXPECT_TRUE(ini.isSectionAvailable("S5"));
  ini.set("", "SensorCount", "3");
  ini.set("S0", "x", "1");
  ini.set("S2", "x", "1");
  deleteAllSensorConfigs(&ini);
  EXPECT_FALSE(ini.isSectionAvailable("S0"));
  EXPECT_FALSE(ini.isSectionAvailable("S2"));
  EXPECT_TRUE(ini.isSectionAvailable("S5"));
}

TEST_F(ConfigProfilesTest, CustomProfileReturnsTheSetUpScreensAnswer) {
  // The hub is given the address of this local object but belongs to the fixture and outlives it,
  // so the pointer is set back to null before the test ends.
  ScriptedSettingsUI ui;
  hub->setSettingsUI(&ui);
  CustomConfig custom(hub.get(), &env);
  for (const bool accepted : {true, false}) {
    ui.setUpAnswer = accepted;
    IniFile ini = config;
    EXPECT_EQ(custom.OnConfigChosen(&ini), accepted);
    // The screens must get the caller's own file, not a copy, or their changes would be lost.
    EXPECT_EQ(ui.setUpSettings.back(), &ini);
  }
  EXPECT_EQ(custom.getIconFile(), "");
  // Without set-up screens there is nothing to accept.
  hub->setSettingsUI(nullptr);
  IniFile ini;
  EXPECT_FALSE(custom.OnConfigChosen(&ini));
}

}  // namespace
