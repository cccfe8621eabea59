#include "HubFakes.h"
#include "ScreenFakes.h"
#include "ScriptedScreenTest.h"

#include "Context.h"
#include "EventReceiver.h"
#include "HWInputManager.h"
#include "ISensor.h"
#include "ISensorFactory.h"
#include "ISensorForwarderFactory.h"
#include "IPositionSimulationHost.h"
#include "IniFile.h"
#include "InternalSensorConfig.h"
#include "SensorHubSetUp.h"
#include "SensorManager.h"
#include "TempDir.h"
#include "StandInSensorFactories.h"
#include "configProfiles.h"

#include <irrlicht.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

// The hub as the start-up makes it, on the engine's null driver with the program's media.
class SensorHubSetUpTest : public StartUpHubTest {
 protected:
  std::vector<std::string> sensorFactoryNames() {
    std::vector<std::string> names;
    for (ISensorFactory* factory : hub().getSensorFactories()) names.push_back(factory->getName());
    return names;
  }
};

}  // namespace

TEST_F(SensorHubSetUpTest, RegistersEveryListInItsStoredOrderWithTheStandInsGiven) {
  const std::vector<std::string> standIns = setUp->registerFactories({}, {}, standInSensorFactories());
  EXPECT_EQ(standIns, (std::vector<std::string>{"FlightStateIMUFactory", "UDPSensorFactory", "FlyBoxSensorFactory",
                                                    "FlightGearSensorFactory", "XPlaneSensorFactory",
                                                    "GDL90SensorFactory", "RPCSensorFactory", "USBSensorFactory",
                                                    "MissionDataSensorFactory", "RTLSDRSensorFactory",
                                                    "UDPForwarderFactory"}));
  const std::vector<std::string> names = sensorFactoryNames();
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names[1], "LogFile");
  EXPECT_EQ(names[6], "GDL90SensorFactory (not linked)");
  EXPECT_EQ(names[7], "Position Simulation");
  ASSERT_EQ(hub().getForwarders().getForwarderFactoryCount(), 2);
  EXPECT_EQ(hub().getForwarders().getForwarderFactory(0)->getName(), "Flight Recording");
  EXPECT_EQ(hub().getForwarders().getForwarderFactory(1)->getName(), "UDPForwarderFactory (not linked)");
  for (int type = 0; type < ISensorData::TYPE_COUNT; ++type)
    EXPECT_NE(hub().getSensorDataFactory(static_cast<ISensorData::Type>(type)), nullptr) << type;

  const auto& sections = hub().getOverrideProfiles().getConfigOverrideSections();
  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].first, L"1. Flight Planning:");
  EXPECT_EQ(sections[3].first, L"4. Flight Review / Simulation / Other:");
  const unsigned sizes[] = {1, 2, 9, 3};
  const SensorConfigOverrides& profiles = hub().getOverrideProfiles();
  for (unsigned s = 0; s < 4; ++s) EXPECT_EQ(profiles.getConfigOverrideSectionSize(s), sizes[s]) << s;
}

TEST_F(SensorHubSetUpTest, SectionsOfMissingKindsFallBackToTheNullSensorWithoutShiftingOthers) {
  setUp->registerFactories({}, {}, standInSensorFactories());
  ScriptedSettingsUI ui;
  hub().setSettingsUI(&ui);
  IniFile config;
  config.set("", "SensorCount", "4");
  config.set("S1", "FactoryIndex", "6");  // a kind this build lacks
  config.set("S2", "FactoryIndex", "7");  // the position simulation
  config.set("S3", "FactoryIndex", "11");  // no such kind
  config.set("", "D0", "2");
  config.set("", "D15", "1");
  setUp->loadSensors(&config, true);
  EXPECT_EQ(ui.chooserRuns, 0);
  ASSERT_EQ(hub().getSensorInterfaceCount(), 2);  // the null sensor and the simulation
  EXPECT_EQ(hub().getDefaultSensor(ISensorData::GPS), hub().getSensorInterface(1));
  EXPECT_EQ(hub().getDefaultSensor(ISensorData::TRAFFIC), hub().getSensorInterface(0));
  hub().unload();
}

TEST_F(SensorHubSetUpTest, ProfilesAreOfferedUnlessStoredSensorsAreChosenAutomatically) {
  setUp->registerFactories({}, {}, standInSensorFactories());
  ScriptedSettingsUI ui;
  hub().setSettingsUI(&ui);
  const struct {
    bool autoSensors;
    const char* sensorCount;
    const char* chosen;  // what the chooser stores, null when it is left without a choice
    bool offered;
    bool answered;
  } cases[] = {{false, "3", nullptr, true, true},  {false, "1", nullptr, true, false},
               {true, "1", "2", true, true},       {true, "1", nullptr, true, false},
               {true, "3", nullptr, false, false}, {true, "", nullptr, false, false}};
  for (const auto& c : cases) {
    ui.chooserRuns = 0;
    ui.choose = [&c](IniFile* config) {
      if (c.chosen) config->set("", "SensorCount", c.chosen);
    };
    IniFile config;
    config.set("", "SensorCount", c.sensorCount);
    EXPECT_EQ(setUp->loadSensors(&config, c.autoSensors), c.answered) << c.autoSensors << " " << c.sensorCount;
    EXPECT_EQ(ui.chooserRuns, c.offered ? 1 : 0) << c.autoSensors << " " << c.sensorCount;
    hub().unload();
  }
}

// What the start-up does with the answer: the question of the first start is not asked again.
TEST_F(SensorHubSetUpTest, TheFirstStartsAnswerIsNotAskedAgain) {
  setUp->registerFactories({}, {}, standInSensorFactories());
  ScriptedSettingsUI ui;
  // The flight-planning profile: the position simulation as the one sensor.
  ui.choose = [](IniFile* config) {
    config->set("", "SensorCount", "2");
    config->set("S1", "FactoryIndex", "7");
  };
  hub().setSettingsUI(&ui);
  tmp.write("data/.keep", "");
  IniFile config;
  config.set("", "SensorCount", "1");
  for (int start = 0; start < 2; ++start) {
    HWInputManager device(context.get());
    if (setUp->loadSensors(&config, device.shouldAutoSelectPreviousSensors())) device.keepSensorAnswer();
    hub().unload();
  }
  EXPECT_EQ(ui.chooserRuns, 1);
}

// The hub's screens (the profile chooser names itself "SensorConfig") reach the usage statistics
// through the tracking the program sets; before that they are named to no one.
TEST_F(SensorHubSetUpTest, ItsScreensAreNamedToTheTrackingTheProgramSets) {
  IModalScreenHost* host = setUp->getScreenHost();
  host->trackGUIElement(nullptr, "Before");
  std::vector<std::string> tracked;
  setUp->setScreenTracking([&tracked](irr::gui::IGUIElement*, const std::string& name) { tracked.push_back(name); });
  host->trackGUIElement(nullptr, "SensorConfig");
  EXPECT_EQ(tracked, std::vector<std::string>{"SensorConfig"});
}

namespace {

// The program's side of the position simulation: chart data and a dialog that counts its runs.
class CountingSimulationHost : public IPositionSimulationHost {
 public:
  bool hasChartData() override { return true; }
  void runLocationDialog(PositionSimulationSensor&) override { ++dialogs; }
  void showError(const std::wstring&) override {}
  int getCruiseSpeed() override { return 0; }
  int dialogs = 0;
};

}  // namespace

// The host the program hands in serves the stored position simulation: its first step opens the
// location dialog, and so does the calibration button, labelled "Location".
TEST_F(SensorHubSetUpTest, ThePositionSimulationRunsOnTheHostHandedIn) {
  CountingSimulationHost simulation;
  setUp = std::make_unique<SensorHubSetUp>(context.get(), SensorHubServices(), &simulation);
  setUp->registerFactories({}, {}, standInSensorFactories());
  IniFile config;
  config.set("", "SensorCount", "2");
  config.set("S1", "FactoryIndex", "7");
  config.set("", "D1", "1");
  setUp->loadSensors(&config, true);
  hub().Update();
  hub().Update();
  EXPECT_EQ(simulation.dialogs, 1);
  std::wstring label;
  EXPECT_TRUE(hub().getCalibrationLabel(label));
  EXPECT_EQ(label, L"Location");
  EXPECT_TRUE(hub().OnCalibrationButtonPressed());
  EXPECT_EQ(simulation.dialogs, 2);
  hub().unload();
}

// The profile of the device's own sensors asks the fusion's probe the program sets; without one
// the device has none of them.
TEST_F(SensorHubSetUpTest, TheDeviceSensorProfileTakesTheProbesAnswer) {
  // The flight-state sensor's kind under its stored name, so that the profile can write it.
  struct FlightStateKind : StandInSensorFactory {
    FlightStateKind() : StandInSensorFactory("FlightStateIMUFactory") {}
    std::string getName() override { return FLIGHT_STATE_FACTORY; }
  };
  const SensorHubSetUp::SensorFactoryMakers kinds{{"FlightStateIMUFactory", [] { return new FlightStateKind; }}};
  const struct {
    bool probe, gyroscope, accelerometer, magnetometer, gnss, chosen;
  } cases[] = {{false, false, false, false, false, false},
               {true, true, true, true, true, true},
               {true, true, true, false, true, false}};
  for (const auto& c : cases) {
    setUp = std::make_unique<SensorHubSetUp>(context.get(), SensorHubServices());
    int probes = 0;
    if (c.probe)
      setUp->setDeviceSensorProbe([&](bool& gyroscope, bool& accelerometer, bool& magnetometer, bool& gnss) {
        ++probes;
        gyroscope = c.gyroscope, accelerometer = c.accelerometer, magnetometer = c.magnetometer, gnss = c.gnss;
      });
    setUp->registerFactories(kinds, {}, standInSensorFactories());
    EXPECT_EQ(probes > 0, c.probe);
    InternalSensorConfig* internal = nullptr;
    for (const auto& profile : hub().getOverrideProfiles().getConfigOverrides())
      if (!internal) internal = dynamic_cast<InternalSensorConfig*>(profile.get());
    ASSERT_NE(internal, nullptr);
    IniFile config;
    EXPECT_EQ(internal->OnConfigChosen(&config), c.chosen) << c.probe << c.magnetometer;
    EXPECT_EQ(config.get("S1", "configMode"), c.chosen ? "INTERNAL_AHRS" : "") << c.probe << c.magnetometer;
  }
}

// The hub's screens hide and show the message overlay of the program's event receiver.
TEST_F(SensorHubSetUpTest, ItsScreensSetTheEventReceiversMessageOverlay) {
  IModalScreenHost* host = setUp->getScreenHost();
  host->setMessageOverlayVisible(false);  // no receiver yet: nothing happens

  EventReceiver receiver(context.get(), 200);
  context->eventReceiver = &receiver;
  const core::rect<int> box(10, 20, 110, 60);
  receiver.setMessageOverlayBox(&box);
  SEvent inside;
  inside.EventType = EET_MOUSE_INPUT_EVENT;
  inside.MouseInput = {};
  inside.MouseInput.Event = EMIE_MOUSE_MOVED;
  inside.MouseInput.X = 60;
  inside.MouseInput.Y = 40;
  host->setMessageOverlayVisible(false);
  EXPECT_FALSE(receiver.OnEvent(inside)) << "hidden: the event reaches the GUI";
  host->setMessageOverlayVisible(true);
  EXPECT_TRUE(receiver.OnEvent(inside)) << "shown: the event is kept from the GUI";
  context->eventReceiver = nullptr;
}
