#include "LoopbackBox.h"
#include "sensors/HubFixture.h"

#include "AutopilotSentences.h"
#include "FlyBoxSensorFactory.h"
#include "IAutopilotGuidance.h"
#include "ISensor.h"
#include "ISettingsFormRunner.h"
#include "SensorHubAutopilotHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A flight plan half a nautical mile off its route to "EDDM", over terrain at 200 m.
class PlanGuidance : public IAutopilotGuidance {
 public:
  PlanGuidance() {
    steering.crossTrackNM = 0.5;
    steering.steerRight = true;
    steering.routeCourse = 90;
  }
  bool getSteering(SteeringState& state) override {
    state = steering;
    return true;
  }
  std::string getTargetName() override { return "EDDM"; }
  bool getTerrainElevation(double& metres) override {
    metres = 200;
    return true;
  }

  SteeringState steering;
};

// Answers the form with what the test chose and remembers what it was shown.
class AnsweringForms : public ISettingsFormRunner {
 public:
  bool run(IniFile* ini, const std::string& section, const std::wstring& descriptor, const char*,
           Company company) override {
    shown.push_back({ini, section, descriptor, company});
    // A confirmed form writes what the user entered.
    if (confirm) ini->set(section, "apEnabled", "0");
    return confirm;
  }

  struct Shown {
    IniFile* ini;
    std::string section;
    std::wstring descriptor;
    Company company;
  };
  std::vector<Shown> shown;
  bool confirm = true;
};

class SensorHubAutopilotHostTest : public HubTest {
 protected:
  SensorHubAutopilotHostTest() { makeHub(); }

  std::string crossTrackSentence(SensorHubAutopilotHost& host) {
    return autopilot::createAutopilotPackage[2](host, "\r\n", true, true);
  }

  PlanGuidance plan;
  AnsweringForms forms;
};

}  // namespace

// The sentences steer by the flight plan once the program gave the hub its guidance, and by
// nothing before it did or after it took it back.
TEST_F(SensorHubAutopilotHostTest, SteersByTheGuidanceTheHubWasGiven) {
  SensorHubAutopilotHost host(&hub->getAutopilotSource());
  SteeringState steering;
  double terrain = 0;
  const auto expectNothingToSteerTo = [&](const char* when) {
    EXPECT_FALSE(host.getSteering(steering)) << when;
    EXPECT_EQ(host.getTargetName(), "---") << when;
    EXPECT_FALSE(host.getTerrainElevation(terrain)) << when;
    EXPECT_EQ(crossTrackSentence(host), autopilot::voidGPXTE + "\r\n") << when;
  };
  expectNothingToSteerTo("before");

  hub->getAutopilotSource().setAutopilotGuidance(&plan);
  ASSERT_TRUE(host.getSteering(steering));
  EXPECT_DOUBLE_EQ(steering.crossTrackNM, 0.5);
  EXPECT_EQ(host.getTargetName(), "EDDM");
  ASSERT_TRUE(host.getTerrainElevation(terrain));
  EXPECT_DOUBLE_EQ(terrain, 200);
  EXPECT_EQ(crossTrackSentence(host), "$GPXTE,A,A,0.50,R,N*75\r\n");

  hub->getAutopilotSource().setAutopilotGuidance(nullptr);
  expectNothingToSteerTo("after");
}

// The form shows the sensor's section of the shared settings; its answer decides which callback
// follows. Without a screen (no form runner) none is offered.
TEST_F(SensorHubAutopilotHostTest, TheSettingsFormRunsOnTheFactorysFormRunner) {
  SensorHubAutopilotHost withoutScreen(&hub->getAutopilotSource());
  EXPECT_FALSE(withoutScreen.openSettingsForm("GDL90", L"GPRMC.enabled,Send GPRMC,1,BOOLEAN;",
                                              *hub->getAutopilotSource().getAutopilotConfig(), [] { FAIL(); }, [] { FAIL(); }));

  SensorHubAutopilotHost host(&hub->getAutopilotSource(), &forms);
  for (bool confirm : {true, false}) {
    forms.confirm = confirm;
    forms.shown.clear();
    int confirmed = 0, cancelled = 0;
    EXPECT_TRUE(host.openSettingsForm("GDL90", L"GPRMC.enabled,Send GPRMC,1,BOOLEAN;", host.getAutopilotConfig(),
                                      [&] { ++confirmed; }, [&] { ++cancelled; }));
    ASSERT_EQ(forms.shown.size(), 1u);
    EXPECT_EQ(forms.shown[0].ini, hub->getAutopilotSource().getAutopilotConfig());
    EXPECT_EQ(forms.shown[0].section, "GDL90");
    EXPECT_EQ(forms.shown[0].descriptor, L"GPRMC.enabled,Send GPRMC,1,BOOLEAN;");
    EXPECT_EQ(confirmed, confirm ? 1 : 0);
    EXPECT_EQ(cancelled, confirm ? 0 : 1);
  }
}

// A sensor's calibration button reaches the form its factory was given: the Flybox's autopilot
// settings, confirmed, are used and saved.
TEST_F(SensorHubAutopilotHostTest, TheFlyboxsCalibrationButtonOpensItsAutopilotSettings) {
  LoopbackBox box;
  auto runner = std::make_unique<AnsweringForms>();
  AnsweringForms* shown = runner.get();
  FlyBoxSensorFactory factory(hub->driverServices(), std::move(runner));
  config.set("S1", "boxAddress", "127.0.0.1");
  config.set("S1", "boxPort", std::to_string(box.port()));
  factory.loadSetupFromIni(&config, "S1");
  std::unique_ptr<ISensor> sensor(factory.Create());

  EXPECT_TRUE(sensor->OnCalibrate());
  ASSERT_EQ(shown->shown.size(), 1u);
  EXPECT_EQ(shown->shown[0].section, factory.getName());
  EXPECT_EQ(shown->shown[0].descriptor.rfind(L"apEnabled,Enable Autopilot,1,BOOLEAN;", 0), 0u);
  EXPECT_NE(TempDir::read(tmp.file("data/autopilotConfig.ini")).find("apEnabled"), std::string::npos);
}
