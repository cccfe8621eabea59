/*
 * Checks the CPR position arithmetic: the zone count against the standard's formula, a known pair
 * of frames, and positions that the tests' encoder turns into an even and an odd frame for
 * decodeAirborne to bring back. The flag passed with the frames says whether the even one is
 * newer, and the newer frame's grid gives the result.
 */
#include "CprEncoder.h"
#include "cpr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The number of longitude zones as the CPR standard defines it.
int zonesByFormula(double latitude) {
  const double a = 1.0 - std::cos(M_PI / 30.0);
  const double b = std::pow(std::cos(M_PI * std::fabs(latitude) / 180.0), 2);
  return static_cast<int>(std::floor(2.0 * M_PI / std::acos(1.0 - a / b)));
}

TEST(Cpr, LongitudeZonesFollowTheStandardsFormula) {
  // The sweep ends short of 87 degrees, where the argument of acos reaches -1; nearer the poles
  // the formula has no value, so fixed numbers below check that part.
  for (double latitude = -86.9; latitude <= 86.9; latitude += 0.01) {
    ASSERT_EQ(cpr::longitudeZones(latitude), zonesByFormula(latitude)) << latitude;
  }
  EXPECT_EQ(cpr::longitudeZones(0.0), 59);
  // The change from 59 to 58 zones lies between these two latitudes.
  EXPECT_EQ(cpr::longitudeZones(10.47047129), 59);
  EXPECT_EQ(cpr::longitudeZones(10.47047131), 58);
  EXPECT_EQ(cpr::longitudeZones(86.99), 2);
  EXPECT_EQ(cpr::longitudeZones(-87.0), 1);
  EXPECT_EQ(cpr::longitudeZones(90.0), 1);
}

TEST(Cpr, DecodesAKnownPairTakingTheNewerFramesGrid) {
  double latitude = 0, longitude = 0;
  // The latitude fractions are 93000 / 131072 = 0.7095 (even) and 74158 / 131072 = 0.5658 (odd).
  // The zone is floor(59 * 0.7095 - 60 * 0.5658 + 0.5) = 8, and the even grid's 6-degree zones
  // give 6 * 8.7095 = 52.257.
  ASSERT_TRUE(cpr::decodeAirborne({93000, 51372}, {74158, 50194}, true, latitude, longitude));
  EXPECT_NEAR(latitude, 52.2572, 1e-4);
  EXPECT_NEAR(longitude, 3.91937, 1e-4);
}

// Within 1e-4 degrees up to 70 degrees of latitude, where a longitude step of the grid stays below
// twice that.
TEST(Cpr, EncodedPositionsComeBackWithin1e4DegreesAllOverTheGlobe) {
  struct Place {
    double latitude, longitude;
  };
  const Place places[] = {{52.2572, 3.91937}, {-33.9461, 151.1772}, {47.4502, -122.3088}, {0.01, -0.01},
                          {-54.8, -68.3},     {64.1, -21.9},        {70.0, 15.6},        {-70.5, 166.7},
                          {35.5, 179.99},     {35.5, -179.99}};
  for (const Place& place : places) {
    for (bool evenIsNewer : {true, false}) {
      SCOPED_TRACE(::testing::Message() << place.latitude << " " << place.longitude << " even newer " << evenIsNewer);
      double latitude = 0, longitude = 0;
      ASSERT_TRUE(cpr::decodeAirborne(cprtest::encode(place.latitude, place.longitude, false),
                                      cprtest::encode(place.latitude, place.longitude, true), evenIsNewer, latitude,
                                      longitude));
      EXPECT_NEAR(latitude, place.latitude, 1e-4);
      EXPECT_NEAR(longitude, place.longitude, 1e-4);
    }
  }
}

// The aircraft crossed into another number of longitude zones between its two frames.
TEST(Cpr, FramesFromDifferentZoneCountsGiveNoPosition) {
  const double boundary = 50.67150166;
  double latitude = 1, longitude = 2;
  EXPECT_FALSE(cpr::decodeAirborne(cprtest::encode(boundary - 0.01, 10.0, false), cprtest::encode(boundary + 0.01, 10.0, true),
                                   true, latitude, longitude));
  // The starting values 1 and 2 must survive, as a failed decode leaves its outputs untouched.
  EXPECT_EQ(latitude, 1);
  EXPECT_EQ(longitude, 2);
}

}  // namespace
