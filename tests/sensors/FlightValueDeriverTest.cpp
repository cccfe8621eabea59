// The derivations on their own: a deriver over flight data captured from a sensor whose records the
// test sets, without a hub.
#include "FlightValueDeriver.h"

#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "FlightData.h"
#include "Heading_Data.h"
#include "IniFile.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "ScriptedRecordSensor.h"
#include "Temperature_Data.h"
#include "UnitConverter.h"
#include "VerticalSpeed_Data.h"
#include "airData.h"
#include "mathUtils.h"
#include "units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Derived = FlightData::Derived;

// A deriver in automatic mode with the standard settings, and the sensor whose records it reads.
struct Deriving {
  // Empty settings make the deriver take its defaults, so a test names only the setting it
  // changes.
  Deriving() { deriver.readSettings(IniFile()); }
  // The flight data of the sensor's records as they are now, with the deriver's values.
  const Derived& derived() {
    FlightData::DefaultSensors defaults{};
    // One sensor answers for every type; a type whose record was not set counts as missing.
    defaults.fill(&sensor);
    // The order matters: the variation and the derived values are worked out from the captured
    // records, and the tracks need the variation. A record changed by a test therefore counts only
    // from the next call of this method.
    flight.capture(defaults);
    deriver.handleMagneticVariation(flight);
    deriver.derive(flight, flight.derived());
    return flight.derived();
  }
  void altitudeAndPressure(double metres, double hPa) {
    sensor.record<Altitude_Data>(ISensorData::ALTITUDE).altitude = metres;
    sensor.record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE).pressure = hPa;
  }
  // 600 m of altitude and the standard pressure disagree on purpose: under a setting of 1013.25
  // the pressure gives 0 m, so the result tells which source was used.
  void manualSetting(double hPa) {
    altitudeAndPressure(600.0, 1013.25);
    deriver.setFallbackSeaLevelPressure(hPa);
    deriver.setForceAltimeterFallback(true);
  }
  void place(double longitude, double latitude, double heading) {
    auto& position = sensor.record<Position_Data>(ISensorData::POSITION);
    position.longitude = longitude;
    position.latitude = latitude;
    sensor.record<Altitude_Data>(ISensorData::ALTITUDE).altitude = 0.0;
    sensor.record<Heading_Data>(ISensorData::HEADING).heading = heading;
  }

  // Stands before the deriver because that is built from it. The deriver follows the member
  // itself, so a test can set the unit converter later and see it at the next derivation.
  const units::UnitConverter* userUnits = nullptr;
  int changes = 0;
  // The callback counts through this object's address, so a copied or moved object would count in
  // the wrong place.
  FlightValueDeriver deriver{userUnits, [this] { ++changes; }};
  ScriptedRecordSensor sensor;
  FlightData flight;
};

// Each case starts from a new deriver and sensor.
TEST(FlightValueDeriver, EachValueComesFromTheRecordsAndTheSettings) {
  using Arrange = std::function<void(Deriving&)>;
  const auto indicated = [](const Derived& d) { return d.indicatedAltitude; };
  // The source is an enum value; as a double it fits the same table column as the measured
  // quantities.
  const auto altitudeSource = [](const Derived& d) { return double(d.indicatedAltitudeSource); };
  const auto seaLevel = [](const Derived& d) { return d.seaLevelPressure; };
  const auto trueAirspeed = [](const Derived& d) { return d.trueAirspeed; };
  const auto rateSource = [](const Derived& d) { return double(d.verticalSpeedSource); };
  const auto airData = [](double temperature) {
    return [temperature](Deriving& t) {
      t.altitudeAndPressure(1000.0, 900.0);
      t.sensor.record<AirSpeed_Data>(ISensorData::AIR_SPEED).airSpeed = 100.0;
      t.sensor.record<Temperature_Data>(ISensorData::OUTSIDE_TEMPERATURE).temperature = temperature;
    };
  };
  // Air density from pressure in pascal, temperature in kelvin and the gas constant of dry air:
  // 90000 / (288.15 * 287.058) is about 1.088 kg/m³. With 1.225 at sea level, 100 knots indicated
  // become about 106.1 knots true.
  const double rho = 900.0 * 100.0 / ((15.0 + 273.15) * 287.058);
  const struct {
    const char* name;
    Arrange arrange;
    std::function<double(const Derived&)> read;
    double expected;
  } cases[] = {
      {"no altitude", {}, indicated, -1.0},
      {"the altitude", [](auto& t) { t.altitudeAndPressure(600.0, 1013.25); }, indicated, 600.0},
      {"the pressure under the manual setting", [](auto& t) { t.manualSetting(1013.25); }, indicated, 0.0},
      {"the pressure under another manual setting", [](auto& t) { t.manualSetting(1000.0); }, indicated,
       calcAltitudeFromPressure(1013.25, 1000.0)},
      {"the satellite altitude forced under the manual setting",
       [](auto& t) {
         // Both forces are on, and the satellite altitude wins: 600 m instead of the 0 m that the
         // pressure would give.
         t.manualSetting(1013.25);
         t.deriver.setForceGNSSAltitude(true);
       },
       indicated, 600.0},
      {"the altitude's source in automatic mode", [](auto& t) { t.altitudeAndPressure(600.0, 1013.25); },
       altitudeSource, ISensorData::ALTITUDE},
      {"the altitude's source under the manual setting", [](auto& t) { t.manualSetting(1013.25); }, altitudeSource,
       ISensorData::OUTSIDE_PRESSURE},
      {"the manual setting without a pressure", [](auto& t) { t.deriver.setForceAltimeterFallback(true); },
       altitudeSource, ISensorData::ALTITUDE},
      {"the standard sea-level pressure", {}, seaLevel, 1013.25},
      {"the sea-level pressure of altitude and pressure", [](auto& t) { t.altitudeAndPressure(1000.0, 900.0); },
       seaLevel, 900.0 * std::pow(1.0 - 1000.0 / 44330.0, -5.255)},
      {"the manual sea-level pressure", [](auto& t) { t.manualSetting(1000.0); }, seaLevel, 1000.0},
      {"no true airspeed", {}, trueAirspeed, -1.0},
      {"the true airspeed", airData(15.0), trueAirspeed, 100.0 * std::sqrt(1.225 / rho)},
      {"no true airspeed below absolute zero", airData(-300.0), trueAirspeed, -1.0},
      {"the vertical speed's source without a pressure", {}, rateSource, ISensorData::VERTICAL_SPEED},
      {"the vertical speed's source with a pressure", [](auto& t) { t.altitudeAndPressure(0.0, 1000.0); },
       rateSource, ISensorData::OUTSIDE_PRESSURE},
  };
  for (const auto& c : cases) {
    Deriving t;
    // Cases without preparation hold an empty function, and calling that would throw.
    if (c.arrange) c.arrange(t);
    EXPECT_NEAR(c.read(t.derived()), c.expected, 1e-9) << c.name;
  }
}

TEST(FlightValueDeriver, TheVerticalSpeedComesFromItsRecordsWithoutPressureDerivation) {
  Deriving t;
  auto& rate = t.sensor.record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED);
  rate.verticalSpeed = 2.0;
  rate.timeStamp = 10;
  IniFile fromRecords;
  // With this off, the rate comes from the vertical speed records even where a pressure could
  // supply it.
  fromRecords.set("", "deriveVerticalSpeedFromPressure", "0");
  t.deriver.readSettings(fromRecords);
  // Feeding reads the captured flight data, so a capture has to come first. The rate fed in
  // appears in the derivation after that.
  t.derived();
  t.deriver.feedVerticalSpeed(t.flight, 1.0);
  EXPECT_NEAR(t.derived().verticalSpeed, 2.0, 1e-9);
  EXPECT_EQ(t.derived().verticalSpeedSource, ISensorData::VERTICAL_SPEED);
}

// 100 ft of pressure altitude between two records 1 s apart.
TEST(FlightValueDeriver, TheVerticalSpeedComesFromThePressureRecordsTimes) {
  Deriving t;
  auto& pressure = t.sensor.record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE);
  pressure.pressure = units::STANDARD_PRESSURE_HECTOPASCAL;
  pressure.timeStamp = 1000;
  // The first record only gives the starting point, since a rate needs two.
  t.derived();
  t.deriver.feedVerticalSpeed(t.flight, 1.0);
  // The pressure that belongs to 30.48 m, which is 100 ft, under the standard setting. Climbed
  // within the 1000 ms between the time stamps, that makes 30.48 m/s.
  pressure.pressure = calcPressureFromAltitude(30.48, units::STANDARD_PRESSURE_HECTOPASCAL);
  pressure.timeStamp = 2000;
  t.derived();
  t.deriver.feedVerticalSpeed(t.flight, 2.0);
  EXPECT_NEAR(t.derived().verticalSpeed, 30.48, 1e-6);
  EXPECT_EQ(t.derived().verticalSpeedSource, ISensorData::OUTSIDE_PRESSURE);
}

// A change of the altimeter setting tells once; the same value again tells nothing.
TEST(FlightValueDeriver, ASettingChangeIsToldOnceAndWrittenInTheUsersUnit) {
  Deriving t;
  EXPECT_EQ(t.derived().altimeterSetting, L"GPS/GNSS");
  t.manualSetting(1013.25);
  EXPECT_EQ(t.changes, 1);  // the fallback pressure is the standard one already: only the force changed
  // Already on, so the count stays at 1.
  t.deriver.setForceAltimeterFallback(true);
  EXPECT_EQ(t.changes, 1);
  EXPECT_EQ(t.derived().altimeterSetting, L"1013");
  t.deriver.setForceGNSSAltitude(true);
  EXPECT_EQ(t.changes, 2);
  EXPECT_EQ(t.derived().altimeterSetting, L"GPS/GNSS");

  // The satellite altitude has to be released first, or its name would go on hiding the pressure.
  // The manual setting beneath is still in force: 1013.25 hPa, written as 29.92 inches of mercury.
  t.deriver.setForceGNSSAltitude(false);
  units::UnitConverter aviation(true);
  t.userUnits = &aviation;
  EXPECT_EQ(t.derived().altimeterSetting, L"29.92");
}

TEST(FlightValueDeriver, TheMagneticVariationIsRefreshedOnlyAfterAKilometre) {
  Deriving t;
  t.place(10.0, 50.0, 5.0);
  ASSERT_TRUE(t.derived().magneticVariationAvailable);
  const double first = t.derived().magneticVariation;
  EXPECT_GT(first, 0.0);  // central Europe: east

  // One metre northward in degrees of latitude.
  const double metre = 1.0 / METRES_PER_DEGREE;
  t.sensor.record<Position_Data>(ISensorData::POSITION).latitude = 50.0 + 900.0 * metre;
  // Compared exactly, because within the kilometre the old value is kept and not worked out again.
  EXPECT_EQ(t.derived().magneticVariation, first);
  // 1100 m from the place of the last calculation but only 200 m from the place of the last call.
  // The distance has to be measured from the former, or an aircraft moving in small steps would
  // keep its first variation for good.
  t.sensor.record<Position_Data>(ISensorData::POSITION).latitude = 50.0 + 1100.0 * metre;
  EXPECT_NE(t.derived().magneticVariation, first);
}

TEST(FlightValueDeriver, TracksAreInTheUsersReference) {
  Deriving t;
  t.sensor.record<Altitude_Data>(ISensorData::ALTITUDE).altitude = 0.0;
  EXPECT_EQ(t.derived().desiredTrack, 0.0);  // no heading
  EXPECT_FALSE(t.derived().magneticVariationAvailable);

  t.place(10.0, 50.0, 5.0);
  const double variation = t.derived().magneticVariation;
  // An eastern variation is positive and is taken off the true track. The wrap matters near north:
  // with a variation of 6 degrees, 5 - 6 = -1 would become 359.
  EXPECT_NEAR(t.derived().magneticTrack, wrap360(5.0 - variation), 1e-9);
  EXPECT_EQ(t.derived().desiredTrack, 5.0);  // true north is the reference
  EXPECT_FALSE(t.derived().magneticReference);

  IniFile magnetic;
  magnetic.set("", "trackMode", "Magnetic North");
  // Reading settings again switches the reference in place; the variation found before still
  // holds, as the position has not moved.
  t.deriver.readSettings(magnetic);
  EXPECT_TRUE(t.derived().magneticReference);
  EXPECT_NEAR(t.derived().desiredTrack, wrap360(5.0 - variation), 1e-9);
}

}  // namespace
