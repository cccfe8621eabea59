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
#include "mathUtils.h"

#include <gtest/gtest.h>

namespace {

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

  ScriptedSensor* s = nullptr;
};

TEST_F(DerivedFlightValuesTest, MostSuitablePressurePrefersOutsideFromOneHundredHectopascal) {
  EXPECT_EQ(hub->getMostSuitablePressureData(), nullptr);
  auto* outside = s->set(new Pressure_Data(95.0, false, 1));
  auto* inside = s->set(new Pressure_Data(1000.0, true, 1));
  EXPECT_EQ(hub->getMostSuitablePressureData(), inside);
  outside->pressure = 100.0;
  EXPECT_EQ(hub->getMostSuitablePressureData(), outside);
  outside->pressure = 99.0;
  inside->pressure = 50.0;
  EXPECT_EQ(hub->getMostSuitablePressureData(), nullptr);
}

TEST_F(DerivedFlightValuesTest, IndicatedAltitudeAndAltimeterText) {
  EXPECT_EQ(hub->getIndicatedAltitude(), -1.0);
  EXPECT_EQ(hub->getAltimeterSetting(), L"GPS/GNSS");
  s->set(new Altitude_Data(600.0, 1));
  s->set(new Pressure_Data(1013.25, false, 1));
  hub->setForceAltimeterFallback(true);
  EXPECT_NEAR(hub->getIndicatedAltitude(), 0.0, 1e-9);
  EXPECT_EQ(hub->getAltimeterSetting(), L"1013");
  units::UnitConverter aviation(true);
  services.units = &aviation;
  SensorManager withInches(services);
  withInches.setForceAltimeterFallback(true);
  withInches.addStandardDataFactories();
  withInches.addSensorFactory(new ScriptedSensorFactory("All", {ISensorData::OUTSIDE_PRESSURE}));
  withInches.loadSensorSettingsFromIni(&config, false);
  static_cast<ScriptedSensor*>(withInches.getSensorInterface(1))->set(new Pressure_Data(1013.25, false, 1));
  EXPECT_EQ(withInches.getAltimeterSetting(), L"29.92");

  hub->setForceGNSSAltitude(true);
  EXPECT_EQ(hub->getIndicatedAltitude(), 600.0);
  EXPECT_EQ(hub->getAltimeterSetting(), L"GPS/GNSS");
}

TEST_F(DerivedFlightValuesTest, SeaLevelPressureAndTrueAirspeed) {
  EXPECT_EQ(hub->getSeaLevelPressure(), 1013.25);
  EXPECT_EQ(hub->getTrueAirspeed(), -1.0);
  s->set(new Altitude_Data(1000.0, 1));
  s->set(new Pressure_Data(900.0, false, 1));
  EXPECT_NEAR(hub->getSeaLevelPressure(), 900.0 * std::pow(1.0 - 1000.0 / 44330.0, -5.255), 1e-9);
  s->set(new AirSpeed_Data(100.0, 1));
  auto* temperature = s->set(new Temperature_Data(15.0, false, 1));
  const double rho = 900.0 * 100.0 / ((15.0 + 273.15) * 287.058);
  EXPECT_NEAR(hub->getTrueAirspeed(), 100.0 * std::sqrt(1.225 / rho), 1e-9);
  temperature->temperature = -300.0;
  EXPECT_EQ(hub->getTrueAirspeed(), -1.0);
}

TEST_F(DerivedFlightValuesTest, AltitudeDifferenceToTrafficTargets) {
  TrafficElement target;
  double difference = 42.0;
  target.altitude = -100000.05;
  EXPECT_FALSE(hub->getAltitudeDifference(difference, &target));
  EXPECT_EQ(difference, 42.0);

  s->set(new Altitude_Data(600.0, 1));
  target.altitude = 3000.0;
  target.capabilityIndex = 1000;
  ASSERT_TRUE(hub->getAltitudeDifference(difference, &target));
  EXPECT_NEAR(difference, 314.4, 1e-9);

  // A pressure altitude against the own pressure altitude.
  target.capabilityIndex = 0;
  s->set(new Pressure_Data(1013.25, false, 1));
  ASSERT_TRUE(hub->getAltitudeDifference(difference, &target));
  EXPECT_NEAR(difference, 914.4, 1e-9);
}

TEST_F(DerivedFlightValuesTest, MagneticVariationIsRefreshedOnlyAfterAKilometre) {
  auto* position = s->set(new Position_Data(10.0, 50.0, 1));
  s->set(new Altitude_Data(0.0, 1));
  s->set(new Heading_Data(5.0, 1));
  hub->Update();
  ASSERT_TRUE(hub->isMagneticVariationAvailable());
  const double first = hub->getMagneticVariation();
  EXPECT_GT(first, 0.0);  // central Europe: east

  // Far away, but first only 900 m from the last computation point: nothing is computed.
  const double metre = 1.0 / METRES_PER_DEGREE;
  position->latitude = 50.0 + 900.0 * metre;
  hub->Update();
  EXPECT_EQ(hub->getMagneticVariation(), first);
  position->latitude = 50.0 + 1100.0 * metre;
  position->longitude = 10.0;
  hub->Update();
  EXPECT_NE(hub->getMagneticVariation(), first);
}

TEST_F(DerivedFlightValuesTest, TracksInTheUsersReference) {
  EXPECT_EQ(hub->convertToDesiredReference(350.0, SensorManager::MAGNETIC_NORTH), 350.0);
  s->set(new Position_Data(10.0, 50.0, 1));
  s->set(new Altitude_Data(0.0, 1));
  auto* heading = s->set(new Heading_Data(5.0, 1));
  hub->Update();
  const double variation = hub->getMagneticVariation();
  EXPECT_NEAR(hub->getMagneticTrack(), wrap360(5.0 - variation), 1e-9);
  EXPECT_EQ(hub->getDesiredTrack(), 5.0);  // true north is the reference
  EXPECT_NEAR(hub->convertToDesiredReference(359.0, SensorManager::MAGNETIC_NORTH), wrap360(359.0 + variation), 1e-9);
  heading->heading = 0.0;
  EXPECT_NEAR(hub->getMagneticTrack(), 360.0 - variation, 1e-9);

  config.set("", "trackMode", "Magnetic North");
  hub->unload();
  hub->loadSensorSettingsFromIni(&config, false);
  s = sensor(1);
  s->set(new Position_Data(10.0, 50.0, 1));
  s->set(new Heading_Data(5.0, 1));
  EXPECT_NEAR(hub->getDesiredTrack(), wrap360(5.0 - variation), 1e-9);
  EXPECT_NEAR(hub->convertToDesiredReference(10.0, SensorManager::TRUE_NORTH), 10.0 - variation, 1e-9);
}

TEST_F(DerivedFlightValuesTest, UTCTimeFromAValidGPSRecordElseTheSystemClock) {
  auto* gps = s->set(new GPS_Data);
  gps->utcHour = 25;
  gps->utcMinute = 61;
  gps->utcSecond = 62;
  int h = -1, m = -1, sec = -1;
  hub->getUTCTime(h, m, sec);
  EXPECT_LT(h, 24);  // the flag is not set: the system clock
  gps->timeAvailable = 1;
  hub->getUTCTime(h, m, sec);
  EXPECT_EQ(h * 10000 + m * 100 + sec, 256162);
}

}  // namespace
