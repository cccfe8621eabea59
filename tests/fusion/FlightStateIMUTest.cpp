// The sensor over the device's own sensors without a window: its chooser, prompt and Wi-Fi unit
// reach it through IFlightStateScreens, so a scripted stand-in picks the source here.

#include "FakeAutopilotHost.h"
#include "FlightStateIMU.h"
#include "ISensorFactory.h"
#include "RotationEstimationRegistry.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Offers the sources in turn until the sensor takes one; the Wi-Fi unit never answers.
class ScriptedFlightStateScreens : public IFlightStateScreens {
 public:
  void chooseSource(const std::function<bool(Source)>& take) override {
    ++choosers;
    for (Source source : offers) {
      taken.push_back(take(source));
      if (taken.back()) return;
    }
  }
  bool askGyroCalibration() override { return false; }
  std::unique_ptr<IWifiFusionClient> connectWifiUnit(const std::string& knownAddress) override {
    unitAddresses.push_back(knownAddress);
    return nullptr;
  }

  std::vector<Source> offers;
  std::vector<bool> taken;
  std::vector<std::string> unitAddresses;
  int choosers = 0;
};

class FlightStateNamedFactory : public ISensorFactory {
 public:
  void loadSetupFromIni(IniFile*, const std::string&) override {}
  bool setup(IniFile*, const std::string&) override { return false; }
  ISensor* Create() override { return nullptr; }
  std::string getName() override { return "own sensors"; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {}; }
  bool isDataTypeSupported(ISensorData::Type) override { return false; }
};

class FlightStateIMUTest : public TempDirTest {
 public:
  std::unique_ptr<FlightStateIMU> make() {
    FlightStateIMU::Services services;
    services.autopilot = &autopilot;
    services.screens = &screens;
    services.registry = &registry;
    services.calibrationFile = tmp.file("calibration.ini");
    return std::make_unique<FlightStateIMU>(FlightStateIMUSettings::ASK_USER, &factory, services,
                                            FlightStateIMUSettings(), nullptr);
  }

  ScriptedFlightStateScreens screens;
  FakeAutopilotHost autopilot;
  RotationEstimationRegistry registry;
  FlightStateNamedFactory factory;
};

}  // namespace

// Without a fusion the first update shows the chooser; the source taken decides the fusion and the
// gyro prompt, and a unit that does not answer leaves the chooser open for the next offer.
TEST_F(FlightStateIMUTest, TheChoosersSourceDecidesTheFusion) {
  using Source = IFlightStateScreens::Source;
  struct Case {
    std::vector<Source> offers;
    std::vector<bool> taken;
    bool fusion, prompt;
  } cases[] = {
      {{Source::INTERNAL_AHRS}, {true}, true, true},
      {{Source::INTERNAL_GNSS_ONLY}, {true}, true, false},
      {{Source::WIFI_UNIT}, {false}, false, false},
      {{Source::WIFI_UNIT, Source::INTERNAL_GNSS_ONLY}, {false, true}, true, false},
  };
  for (const Case& c : cases) {
    screens = ScriptedFlightStateScreens();
    screens.offers = c.offers;
    std::unique_ptr<FlightStateIMU> imu = make();
    ASSERT_EQ(imu->getFusion(), nullptr);
    EXPECT_FALSE(imu->Update()) << "no data in the frame that chose";
    EXPECT_EQ(screens.choosers, 1);
    EXPECT_EQ(screens.taken, c.taken);
    EXPECT_EQ(imu->getFusion() != nullptr, c.fusion);
    EXPECT_EQ(imu->isGyroPromptEnabled(), c.prompt);
    const bool unitAsked = c.offers.front() == Source::WIFI_UNIT;
    EXPECT_EQ(screens.unitAddresses, unitAsked ? std::vector<std::string>{FlightStateIMUSettings().unitAddress}
                                               : std::vector<std::string>{});
    if (c.fusion) continue;
    imu->Update();
    EXPECT_EQ(screens.choosers, 2) << "the chooser again while no source was taken";
  }
}

// Calibrating needs the calibration the GUI hands the sensor; without one nothing starts.
TEST_F(FlightStateIMUTest, CalibratingWithoutACalibrationStartsNothing) {
  screens.offers = {IFlightStateScreens::INTERNAL_GNSS_ONLY};
  std::unique_ptr<FlightStateIMU> imu = make();
  imu->Update();
  ASSERT_NE(imu->getFusion(), nullptr);
  EXPECT_FALSE(imu->OnCalibrate());
  EXPECT_EQ(imu->getName(), "own sensors");
}
