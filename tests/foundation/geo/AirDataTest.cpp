/*
 * Checks wind, airspeed and pressure-altitude calculations, the pairing of localizer with glide
 * slope frequencies, and an aircraft's pitch, bank and heading. Tables of cases carry hand-worked
 * answers, while the altitude test also feeds one conversion's result into its inverse. Angles are
 * in degrees, pressures in hPa and temperatures in Celsius. Attitude comes from a forward and an
 * up vector in axes where x is east, y is up and z is north.
 */
#include "airData.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using irr::core::vector3df;

namespace {

const double S30 = std::sin(30 / DEGREES_PER_RADIAN);
const double C30 = std::cos(30 / DEGREES_PER_RADIAN);

}  // namespace

// The wind is the ground vector minus the air vector, named by where it blows from. Heading 90 and
// track 80, both at 100, differ by 2 * 100 * sin(5 degrees) = 17.431, blowing toward 355 and so
// coming from 175.
TEST(AirData, WindTriangle) {
  struct Case {
    double heading, tas, track, groundSpeed;
    double direction, speed, tolerance;
  };
  const Case cases[] = {
      {0, 100, 0, 80, 0, 20, 1e-6},            // headwind from the north
      {0, 100, 0, 120, 180, 20, 1e-6},         // tailwind from the south
      {90, 100, 80, 100, 175, 17.431, 1e-3},   // drift to the left: wind from the south
      {270, 100, 270, 100, 0, 0, 1e-6},        // calm
      {0, 100, 45, 100 * std::sqrt(2.0), 270, 100, 1e-6},  // crosswind from the west
  };
  for (const Case& c : cases) {
    // -1 is outside both valid ranges, so an output left unwritten fails the checks below.
    double direction = -1, speed = -1;
    const double returned = calcWind(direction, speed, c.heading, c.tas, c.track, c.groundSpeed);
    EXPECT_EQ(returned, direction);
    EXPECT_GE(direction, 0.0);
    EXPECT_LT(direction, 360.0);
    // Calm air has no direction to compare; there only the range 0 to below 360 is checked.
    if (c.speed > 0) {
      EXPECT_NEAR(headingDiff(direction, c.direction), 0, c.speed > 1 ? 0.01 : 1);
    }
    EXPECT_NEAR(speed, c.speed, c.tolerance) << c.heading << " " << c.track;
  }
}

TEST(AirData, AirspeedsFromPressures) {
  // Standard sea level: true equals indicated.
  EXPECT_NEAR(calcTrueAirspeedFromIndicated(100, 1013.25, 15) / 100, 1.0, 1e-5);
  // Thinner, colder air at altitude: true exceeds indicated.
  EXPECT_GT(calcTrueAirspeedFromIndicated(100, 700, -5), 115);

  // q = 0.5 rho v^2: 61.25 Pa at sea-level density is 10 m/s.
  EXPECT_NEAR(calcIndicatedAirspeed(1013.25 + 0.6125, 1013.25), 10.0, 1e-9);
  // Ideal gas law in SI units: 1013.25 hPa is 101325 Pa and 15 degrees Celsius is 288.15 K, giving
  // about 1.225 kg per cubic metre.
  const double rho = 101325.0 / (288.15 * 287.058);
  EXPECT_NEAR(calcTrueAirspeedFromPressure(1013.25 + 0.6125, 1013.25, 15), std::sqrt(2 * 61.25 / rho), 1e-9);

  struct NoFlow {
    double total, stat;
  };
  // Without a surplus of total over static pressure the speed must be exactly 0. The second pair
  // would otherwise ask for the root of a negative number.
  const NoFlow none[] = {{1000, 1000}, {990, 1000}};
  for (const NoFlow& n : none) {
    EXPECT_EQ(calcIndicatedAirspeed(n.total, n.stat), 0.0);
    EXPECT_EQ(calcTrueAirspeedFromPressure(n.total, n.stat, 15), 0.0);
  }
}

TEST(AirData, StandardAtmosphere) {
  EXPECT_DOUBLE_EQ(calcAltitudeFromPressure(1013.25, 1013.25), 0);
  EXPECT_NEAR(calcAltitudeFromPressure(898.75, 1013.25), 1000, 2);  // about 1000 m in the standard atmosphere
  EXPECT_NEAR(calcAltitudeFromPressure(500, 1013.25), 5574, 5);
  for (double p : {950.0, 1013.25, 1040.0}) EXPECT_DOUBLE_EQ(calcPressureFromAltitude(0, p), p);

  for (double h : {-300.0, 0.0, 1500.0, 9000.0}) {
    SCOPED_TRACE(h);
    EXPECT_NEAR(convertPressureAltitude2MSL(h, 1013.25), h, 1e-6);
    // Both directions must use the same reference pressure, here 1020, or the height would not
    // come back.
    EXPECT_NEAR(calcAltitudeFromPressure(calcPressureFromAltitude(h, 1020), 1020), h, 1e-2);
    const double slp = calcSeaLevelPressure(h, calcPressureFromAltitude(h, 1003));
    EXPECT_NEAR(slp, 1003, 1e-9);
  }
  // A higher altimeter setting puts the aircraft higher above the sea than its pressure altitude,
  // about 8.3 m per hPa near the ground.
  EXPECT_NEAR(convertPressureAltitude2MSL(0, 1023.25), 83, 2);
  // The drop is larger than the 83 m rise above because a hPa spans more height as the pressure
  // falls.
  EXPECT_NEAR(convertPressureAltitude2MSL(0, 1003.25), -84, 2);
}

// Frequencies are in hertz, and 0 means no partner. Digits below a kilohertz are dropped rather
// than rounded: 108100999 still pairs like 108100000, but 108099999 yields 0.
TEST(AirData, GlideSlopePairing) {
  struct Case {
    unsigned long localizer, glideSlope;
  };
  const Case cases[] = {
      {108100000, 334700000}, {108100999, 334700000}, {108150000, 334550000}, {109900000, 333800000},
      {110300000, 335000000}, {111950000, 330950000}, {111900500, 331100000},
      {108200000, 0},         {118000000, 0},         {108099999, 0},         {0, 0},
      {108100000000UL, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(getGlideSlopeFrequency(c.localizer), c.glideSlope) << c.localizer;
}

// The vectors need not have unit length, as "level south" shows. Beyond 90 degrees of bank the
// pitch reads from the other side: a level aircraft on its back has pitch 180, and a left bank of
// 120 reads 240 instead of -120.
TEST(Attitude, PitchBankAndHeading) {
  struct Case {
    const char* name;
    vector3df forward, up;
    double pitch, bank, heading;
  };
  const float s30 = static_cast<float>(S30), c30 = static_cast<float>(C30);
  const Case cases[] = {
      {"level north", {0, 0, 1}, {0, 1, 0}, 0, 0, 0},
      {"level east", {1, 0, 0}, {0, 1, 0}, 0, 0, 90},
      {"level west", {-1, 0, 0}, {0, 1, 0}, 0, 0, 270},
      {"level south", {0, 0, -2}, {0, 3, 0}, 0, 0, 180},
      {"inverted", {0, 0, 1}, {0, -1, 0}, 180, 180, 0},
      {"right bank 30", {0, 0, 1}, {s30, c30, 0}, 0, 30, 0},
      {"left bank 30", {0, 0, 1}, {-s30, c30, 0}, 0, -30, 0},
      {"left bank 120", {0, 0, 1}, {-std::sin(2.0944f), std::cos(2.0944f), 0}, 180, 240, 0},
      {"nose up 30", {0, s30, c30}, {0, c30, -s30}, 30, 0, 0},
      {"nose down 30 heading east", {c30, -s30, 0}, {s30, c30, 0}, -30, 0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(CalcIndicatedPitch(c.forward, c.up), c.pitch, 1e-4);
    EXPECT_NEAR(CalcIndicatedRoll(c.forward, c.up), c.bank, 1e-3);
    EXPECT_NEAR(CalcHeading(c.forward, c.up), c.heading, 1e-4);
  }
}

// Zero vectors cannot be normalised, so only finite results are required here, not particular
// angles.
TEST(Attitude, ZeroVectorsGiveNumbers) {
  const vector3df zero(0, 0, 0);
  EXPECT_TRUE(std::isfinite(CalcIndicatedPitch(zero, zero)));
  EXPECT_TRUE(std::isfinite(CalcIndicatedRoll(zero, zero)));
  EXPECT_TRUE(std::isfinite(CalcHeading(zero, zero)));
  // Straight up: no horizontal direction, no right wing.
  EXPECT_TRUE(std::isfinite(CalcIndicatedRoll(vector3df(0, 1, 0), vector3df(0, 0, -1))));
  EXPECT_NEAR(CalcIndicatedPitch(vector3df(0, 5, 0), vector3df(0, 0, -1)), 90, 1e-6);
}
