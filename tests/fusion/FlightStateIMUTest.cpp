// The sensor over the device's own sensors without a window: its chooser, prompt and Wi-Fi unit
// reach it through IFlightStateScreens, so a scripted stand-in picks the source here.

#include "FakeAutopilotHost.h"
#include "FlightStateIMU.h"
#include "IAircraft.h"
#include "IAircraftManager.h"
#include "ISensorFactory.h"
#include "InternalSensorFusion.h"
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

// Profiles that have only a Vne (knots; 0 as a profile without one stores it).
class VneProfiles : public IAircraftManager {
 public:
  struct Profile : IAircraft {
    std::string getName() override { return "profile"; }
    int getCheckListCount() override { return 0; }
    const CheckList& getCheckList(int) override { return none; }
    int createCheckList() override { return -1; }
    bool editCheckList(int) override { return false; }
    void removeCheckList(int) override {}
    int getVno() override { return -1; }
    VSpeeds getVSpeeds() override {
      VSpeeds speeds;
      speeds.vne = vne;
      return speeds;
    }
    int vne = 0;
    CheckList none;
  };

  int getAircraftCount() override { return static_cast<int>(profiles.size()); }
  IAircraft* getAircraft(int i) override {
    return i >= 0 && i < getAircraftCount() ? &profiles[static_cast<size_t>(i)] : nullptr;
  }
  int getCurrentAircraftIndex() override { return current; }
  bool saveAircrafts(bool) override { return true; }

  std::vector<Profile> profiles;
  int current = -1;
};

class FlightStateIMUTest : public TempDirTest {
 public:
  std::unique_ptr<FlightStateIMU> make(FlightStateIMU::ConfigMode mode = FlightStateIMUSettings::ASK_USER) {
    FlightStateIMU::Services services;
    services.autopilot = &autopilot;
    services.screens = &screens;
    services.registry = &registry;
    services.calibrationFile = tmp.file("calibration.ini");
    services.aircraft = [this]() -> IAircraftManager* { return withProfiles ? &profiles : nullptr; };
    return std::make_unique<FlightStateIMU>(mode, &factory, services, FlightStateIMUSettings(), nullptr);
  }
  // The speed the sensor's internal fusion assumes where none is measured; -1 without one.
  static double fallbackSpeedOf(const FlightStateIMU& imu) {
    const auto* internal = dynamic_cast<const InternalSensorFusion*>(imu.getFusion());
    return internal ? internal->getFallbackSpeed() : -1.0;
  }

  VneProfiles profiles;
  bool withProfiles = true;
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

// A fusion the pilot picks in the chooser flies at the current aircraft's Vne where no speed is
// measured, asked when it is picked; the constructor's fusion keeps the tuning's fallback speed.
TEST_F(FlightStateIMUTest, AFusionFromTheChooserTakesTheCurrentAircraftsVne) {
  const double tuned = FlightStateIMUSettings().FallbackSpeed * 0.514444444;
  profiles.profiles.resize(3);
  profiles.profiles[0].vne = 100;
  profiles.profiles[1].vne = 150;
  profiles.current = 0;

  EXPECT_NEAR(fallbackSpeedOf(*make(FlightStateIMUSettings::INTERNAL_AHRS)), tuned, 1e-9);
  screens.offers = {IFlightStateScreens::INTERNAL_GNSS_ONLY};
  std::unique_ptr<FlightStateIMU> picked = make();
  picked->Update();
  EXPECT_NEAR(fallbackSpeedOf(*picked), 51.4444444, 1e-6);

  // The pilot changes the aircraft after the sensor was made, before picking.
  struct Case {
    int current;
    bool withProfiles;
    double expected;
  } cases[] = {{1, true, 77.1666666}, {2, true, tuned}, {7, true, tuned}, {1, false, tuned}};
  for (const Case& c : cases) {
    screens = ScriptedFlightStateScreens();
    screens.offers = {IFlightStateScreens::INTERNAL_AHRS};
    profiles.current = 0;
    withProfiles = c.withProfiles;
    std::unique_ptr<FlightStateIMU> imu = make();
    profiles.current = c.current;
    imu->Update();
    EXPECT_NEAR(fallbackSpeedOf(*imu), c.expected, 1e-6) << "aircraft " << c.current;
  }
}
