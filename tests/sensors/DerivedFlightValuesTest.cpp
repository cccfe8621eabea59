#include "HubFixture.h"

#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "GPS_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "Temperature_Data.h"
#include "TrafficElement.h"
#include "UnitConverter.h"
#include "VerticalSpeed_Data.h"
#include "airData.h"
#include "mathUtils.h"
#include "redrawRequest.h"
#include "timing.h"
#include "valueAge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Derived = FlightData::Derived;

class DerivedFlightValuesTest : public HubTest {
 protected:
  void SetUp() override {
    makeHub();
    std::vector<ISensorData::Type> types;
    for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
    addFactory("All", types);
    config.set("", "SensorCount", "2");
    configureSensor(1, 0);
    hub->setAllPossibleDefaults(&config, 1);
    hub->loadSensorSettingsFromIni(&config, false);
    s = sensor(1);
  }

  // The flight data after a step over the sensor's records as they are now.
  const FlightData& stepped() {
    hub->Update();
    return hub->getFlightData();
  }
  const Derived& derived() { return stepped().derived(); }

  ScriptedSensor* s = nullptr;
};

TEST_F(DerivedFlightValuesTest, MostSuitablePressurePrefersOutsideFromOneHundredHectopascal) {
  EXPECT_EQ(stepped().suitablePressure(), nullptr);
  auto* outside = s->set(new Pressure_Data(95.0, false, 1));
  auto* inside = s->set(new Pressure_Data(1000.0, true, 1));
  ASSERT_NE(stepped().suitablePressure(), nullptr);
  EXPECT_EQ(stepped().suitablePressure()->getType(), ISensorData::INSIDE_PRESSURE);
  outside->pressure = 100.0;
  ASSERT_NE(stepped().suitablePressure(), nullptr);
  EXPECT_EQ(stepped().suitablePressure()->getType(), ISensorData::OUTSIDE_PRESSURE);
  outside->pressure = 99.0;
  inside->pressure = 50.0;
  EXPECT_EQ(stepped().suitablePressure(), nullptr);
}

// The hub derives in its step, with the deriver it feeds (the derivations themselves are tested on
// the deriver alone) and the values the network sensors push; each case starts without records.
TEST_F(DerivedFlightValuesTest, TheStepDerivesWithTheHubsDeriverAndPushedValues) {
  using Arrange = std::function<void(ScriptedSensor&, SensorManager&)>;
  const auto indicated = [](const Derived& d) { return d.indicatedAltitude; };
  const auto verticalSpeed = [](const Derived& d) { return d.verticalSpeed; };
  const auto range = [](const Derived& d) { return d.rangeOverride.kind * 100000.0 + d.rangeOverride.distance; };
  const struct {
    const char* name;
    Arrange arrange;
    std::function<double(const Derived&)> read;
    double expected;
  } cases[] = {
      {"no altitude", {}, indicated, -1.0},
      {"the pressure under the deriver's manual setting",
       [](ScriptedSensor& sensor, SensorManager& hub) {
         sensor.set(new Altitude_Data(600.0, 1));
         sensor.set(new Pressure_Data(1013.25, false, 1));
         hub.getDeriver().setFallbackSeaLevelPressure(1000.0);
         hub.getDeriver().setForceAltimeterFallback(true);
       },
       indicated, calcAltitudeFromPressure(1013.25, 1000.0)},
      {"the vertical speed record fed in the step",
       [](ScriptedSensor& sensor, SensorManager&) { sensor.set(new VerticalSpeed_Data(2.0, 10)); }, verticalSpeed, 2.0},
      {"no range override", {}, range, 0.0},
      {"a range override",
       [](ScriptedSensor&, SensorManager& hub) { hub.getPushedValues().setRangeSpecificationOverride({1, 5000.0}); },
       range, 105000.0},
  };
  for (const auto& c : cases) {
    s->records.clear();
    hub->getDeriver().setForceAltimeterFallback(false);
    hub->getDeriver().setFallbackSeaLevelPressure(units::STANDARD_PRESSURE_HECTOPASCAL);
    hub->getPushedValues().setRangeSpecificationOverride({});
    if (c.arrange) c.arrange(*s, *hub);
    EXPECT_NEAR(c.read(derived()), c.expected, 1e-9) << c.name;
  }
}

TEST_F(DerivedFlightValuesTest, TheAltimeterSettingIsWrittenInTheUsersPressureUnit) {
  EXPECT_EQ(derived().altimeterSetting, L"GPS/GNSS");
  s->set(new Altitude_Data(600.0, 1));
  s->set(new Pressure_Data(1013.25, false, 1));
  hub->getDeriver().setForceAltimeterFallback(true);
  EXPECT_EQ(derived().altimeterSetting, L"1013");
  hub->getDeriver().setForceGNSSAltitude(true);
  EXPECT_EQ(derived().altimeterSetting, L"GPS/GNSS");

  units::UnitConverter aviation(true);
  services.units = &aviation;
  SensorManager withInches(services);
  withInches.getDeriver().setForceAltimeterFallback(true);
  withInches.addStandardDataFactories();
  withInches.addSensorFactory(new ScriptedSensorFactory("All", {ISensorData::OUTSIDE_PRESSURE}));
  withInches.loadSensorSettingsFromIni(&config, false);
  static_cast<ScriptedSensor*>(withInches.getSensorInterface(1))->set(new Pressure_Data(1013.25, false, 1));
  withInches.Update();
  EXPECT_EQ(withInches.getFlightData().derived().altimeterSetting, L"29.92");
}

// What is drawn in a frame keeps the values of the hub's step, though a sensor's record changes
// meanwhile; a change of the altimeter setting between steps derives them anew from the step's
// records at once, and the screen is redrawn.
TEST_F(DerivedFlightValuesTest, TheValuesHoldUntilTheNextStepOrASettingChange) {
  auto* altitude = s->set(new Altitude_Data(600.0, 1));
  auto* pressure = s->set(new Pressure_Data(1013.25, false, 1));
  const FlightData& flight = stepped();
  altitude->altitude = 700.0;
  pressure->pressure = 900.0;
  EXPECT_EQ(flight.derived().indicatedAltitude, 600.0);

  takeRedrawRequest();
  hub->getDeriver().setForceAltimeterFallback(true);
  EXPECT_TRUE(takeRedrawRequest());
  EXPECT_NEAR(flight.derived().indicatedAltitude, 0.0, 1e-9);  // the step's 1013.25 hPa
  EXPECT_EQ(flight.derived().altimeterSetting, L"1013");
  hub->getDeriver().setFallbackSeaLevelPressure(1000.0);
  EXPECT_TRUE(takeRedrawRequest());
  EXPECT_EQ(flight.derived().seaLevelPressure, 1000.0);
  hub->getDeriver().setFallbackSeaLevelPressure(1000.0);
  EXPECT_FALSE(takeRedrawRequest());  // no change, nothing to redraw

  FlightData copy = flight;
  copy.derived() = Derived();
  hub->derive(copy, copy.derived());
  EXPECT_EQ(copy.derived().indicatedAltitude, flight.derived().indicatedAltitude);
  EXPECT_EQ(copy.derived().altimeterSetting, flight.derived().altimeterSetting);
}

TEST_F(DerivedFlightValuesTest, AltitudeDifferenceToTrafficTargets) {
  TrafficElement target;
  double difference = 42.0;
  target.altitude = -100000.05;
  EXPECT_FALSE(stepped().altitudeDifference(target, difference));
  EXPECT_EQ(difference, 42.0);

  s->set(new Altitude_Data(600.0, 1));
  target.altitude = 3000.0;
  target.capabilityIndex = 1000;
  ASSERT_TRUE(stepped().altitudeDifference(target, difference));
  EXPECT_NEAR(difference, 314.4, 1e-9);

  // A pressure altitude against the own pressure altitude.
  target.capabilityIndex = 0;
  s->set(new Pressure_Data(1013.25, false, 1));
  ASSERT_TRUE(stepped().altitudeDifference(target, difference));
  EXPECT_NEAR(difference, 914.4, 1e-9);

  // Without an own pressure, brought to sea level with the manual setting.
  s->records.erase(ISensorData::OUTSIDE_PRESSURE);
  hub->getDeriver().setFallbackSeaLevelPressure(1000.0);
  hub->getDeriver().setForceAltimeterFallback(true);
  ASSERT_TRUE(stepped().altitudeDifference(target, difference));
  EXPECT_NEAR(difference, convertPressureAltitude2MSL(914.4, 1000.0) - 600.0, 1e-9);
}

TEST_F(DerivedFlightValuesTest, TracksInTheUsersReference) {
  EXPECT_EQ(derived().desiredTrack, 0.0);  // no heading
  EXPECT_FALSE(derived().magneticVariationAvailable);
  s->set(new Position_Data(10.0, 50.0, 1));
  s->set(new Altitude_Data(0.0, 1));
  auto* heading = s->set(new Heading_Data(5.0, 1));
  const double variation = derived().magneticVariation;
  EXPECT_NEAR(derived().magneticTrack, wrap360(5.0 - variation), 1e-9);
  EXPECT_EQ(derived().desiredTrack, 5.0);  // true north is the reference
  EXPECT_FALSE(derived().magneticReference);
  heading->heading = 0.0;
  EXPECT_NEAR(derived().magneticTrack, 360.0 - variation, 1e-9);

  config.set("", "trackMode", "Magnetic North");
  hub->unload();
  hub->loadSensorSettingsFromIni(&config, false);
  s = sensor(1);
  s->set(new Position_Data(10.0, 50.0, 1));
  s->set(new Heading_Data(5.0, 1));
  EXPECT_TRUE(derived().magneticReference);
  EXPECT_NEAR(derived().desiredTrack, wrap360(5.0 - variation), 1e-9);
  s->records.erase(ISensorData::HEADING);
  EXPECT_FALSE(derived().magneticVariationAvailable);  // known, but no heading to turn
}

// The fix's time while the fix is current and has one; else, also once the fix stopped coming,
// the system's clock rather than the last time the fix gave.
TEST_F(DerivedFlightValuesTest, UTCTimeFromACurrentGPSRecordElseTheSystemClock) {
  auto* gps = s->set(new GPS_Data);
  gps->utcHour = 25;
  gps->utcMinute = 61;
  gps->utcSecond = 62;
  s->updatedMs = static_cast<uint32_t>(getMilliSecs());
  const auto clockOfFix = [this] {
    int h = -1, m = -1, sec = -1;
    currentUtcTime(&stepped(), getMilliSecs(), h, m, sec);
    return h * 10000 + m * 100 + sec;
  };
  EXPECT_LT(clockOfFix(), 240000);  // the flag is not set: the system clock
  gps->timeAvailable = 1;
  EXPECT_EQ(clockOfFix(), 256162);
  clock.advanceSecs(6);
  EXPECT_LT(clockOfFix(), 240000);  // silent for 6 s
}

}  // namespace
