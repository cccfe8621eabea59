/*
 * Tests how GPSExtrapolation predicts position, speed and altitude between GPS fixes, on a clock
 * moved by hand. Calling update with true feeds in a fix; with false it predicts for the current
 * clock time, writes the result into the GPS record and the other records passed, and returns
 * whether a prediction was possible. Three good fixes must come first, so the tests feed a short
 * history and then query it. Positions are converted to metres east of one origin, which turns the
 * expected values into plain distances.
 */
#include "Altitude_Data.h"
#include "GPSExtrapolation.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "ManualClock.h"
#include "Position_Data.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using Vector = irr::core::vector3d<double>;

namespace {

const ChartPosition EXTRAPOLATION_ORIGIN{10.0, 50.0};

// A good fix flying east at the speed, `east` metres from the origin.
GPS_Data goodFix(double east, double altitude, double speedKt = 100) {
  const ChartPosition p = Vector3df642ChartPosition(EXTRAPOLATION_ORIGIN, Vector(east, 0, 0));
  GPS_Data gps;
  gps.longitude = p.longitude;
  gps.latitude = p.latitude;
  gps.altitude = altitude;
  gps.pdop = 1.5;
  gps.fixQuality = 1;
  gps.satelliteCount = 8;
  gps.pvtStatus = 1;
  gps.altitudeAvailable = gps.positionAvailable = gps.groundTrackAvailable = 1;
  gps.groundSpeed = speedKt;
  gps.groundTrack = 90;
  return gps;
}

// Undoes the conversion in goodFix, so a fix made with 51.44 reads back as about 51.44 metres.
double eastOf(const GPS_Data& gps) {
  return ChartPosition2Vector3df64(EXTRAPOLATION_ORIGIN, {gps.longitude, gps.latitude}, 0, 10000).X;
}

}  // namespace

TEST(GPSExtrapolation, QualityOfAFix) {
  struct Case {
    const char* what;
    void (*change)(GPS_Data&);
    bool good;
  } cases[] = {
      {"as is", [](GPS_Data&) {}, true},
      {"PDOP 5.0", [](GPS_Data& g) { g.pdop = 5.0; }, false},
      {"no fix", [](GPS_Data& g) { g.fixQuality = 0; }, false},
      {"3 satellites", [](GPS_Data& g) { g.satelliteCount = 3; }, false},
      {"status V", [](GPS_Data& g) { g.pvtStatus = 0; }, false},
      {"no altitude", [](GPS_Data& g) { g.altitudeAvailable = 0; }, false},
      {"no track at 5.0 kt", [](GPS_Data& g) { g.groundTrackAvailable = 0, g.groundSpeed = 5.0; }, false},
      {"no track at 5.1 kt", [](GPS_Data& g) { g.groundTrackAvailable = 0, g.groundSpeed = 5.1; }, true},
  };
  for (const Case& c : cases) {
    ManualClock clock(100);
    GPSExtrapolation extrapolation;
    GPS_Data gps = goodFix(0, 500);
    c.change(gps);
    // Feeds the same fix three times, one second apart, as a single good fix would not be enough
    // for a prediction. The query after the loop then shows whether the changed fix counted as
    // good.
    for (int i = 0; i < 3; ++i, clock.advanceSecs(1)) extrapolation.update(true, &gps, nullptr, nullptr, nullptr);
    EXPECT_EQ(extrapolation.update(false, &gps, nullptr, nullptr, nullptr), c.good) << c.what;
  }
}

TEST(GPSExtrapolation, ThreeGoodFixesBeforeTheFirstPrediction) {
  ManualClock clock(100);
  GPSExtrapolation extrapolation;
  // The fixes fall at 150, 151 and 152 seconds, which is where the 152000 ms stamps below come
  // from.
  clock.advanceSecs(50);  // the first fix comes long after the start
  // The stamp 7 is a marker: it must survive the refused prediction, which shows that a refusal
  // leaves the output record alone.
  Altitude_Data altitude(123, 7);
  for (int i = 0; i < 2; ++i, clock.advanceSecs(1)) {
    GPS_Data gps = goodFix(51.44 * i, 500);
    EXPECT_FALSE(extrapolation.update(true, &gps, nullptr, nullptr, nullptr));
  }
  GPS_Data gps = goodFix(0, 500);
  EXPECT_FALSE(extrapolation.update(false, &gps, nullptr, nullptr, &altitude));
  EXPECT_EQ(altitude.timeStamp, 7u);
  // The third fix, 102.88 metres east. The clock already stands at 152 after the loop, so the
  // query that follows has no time to bridge.
  gps = goodFix(2 * 51.44, 500);
  extrapolation.update(true, &gps, nullptr, nullptr, nullptr);
  // Right at the fix the prediction is the fix, at its altitude.
  Position_Data position;
  GroundSpeed_Data speed;
  ASSERT_TRUE(extrapolation.update(false, &gps, &position, &speed, &altitude));
  EXPECT_NEAR(eastOf(gps), 2 * 51.44, 1e-6);
  EXPECT_NEAR(altitude.altitude, 500, 1e-9);
  EXPECT_EQ(altitude.timeStamp, 152000u);
  EXPECT_EQ(position.timeStamp, 152000u);
  EXPECT_NEAR(speed.groundSpeed, 100, 1e-6);
}

TEST(GPSExtrapolation, SteadyFlightGoesOnInAStraightLine) {
  ManualClock clock(1000);
  GPSExtrapolation extrapolation;
  // The first fix 5 ms after the start: against the empty history that would be 100 km/s of climb.
  clock.setSecs(1000.005);
  // 100 knots in metres per second, about 51.44.
  const double v = 100 * 0.514444444;
  for (int i = 0; i < 4; ++i, clock.advanceSecs(1)) {
    GPS_Data gps = goodFix(v * i, 500);
    extrapolation.update(true, &gps, nullptr, nullptr, nullptr);
  }
  clock.setSecs(1003.005 + 2.5);
  // Position and altitude are deliberately unlike the history, so the expected results can come
  // from the earlier fixes alone. Update overwrites them.
  GPS_Data gps = goodFix(0, 0);
  Altitude_Data altitude;
  GroundSpeed_Data speed;
  ASSERT_TRUE(extrapolation.update(false, &gps, nullptr, &speed, &altitude));
  // The last fix was 3 seconds of flight from the origin and the query comes 2.5 seconds later:
  // 5.5 * 51.44 is about 283 metres.
  EXPECT_NEAR(eastOf(gps), v * 5.5, 1e-3);
  // Level: the first fix brings no climb rate from the empty history.
  EXPECT_NEAR(altitude.altitude, 500, 1e-6);
  EXPECT_NEAR(speed.groundSpeed, 100, 1e-6);
}

TEST(GPSExtrapolation, AccelerationDecaysBy085PerSecond) {
  ManualClock clock(10);
  GPSExtrapolation extrapolation;
  for (int i = 0; i < 5; ++i, clock.advanceSecs(1)) {
    GPS_Data gps = goodFix(0, 500, 100 + 10 * i);
    extrapolation.update(true, &gps, nullptr, nullptr, nullptr);
  }
  // The loop leaves the clock at 15, but the fifth fix was taken at 14, and the decay is counted
  // from there.
  const double lastFix = 14;
  auto speedAfter = [&](double dt) {
    // Sets an absolute time, which lets the calls below jump to 1014 seconds and back again.
    // Predictions must therefore not change the stored history.
    clock.setSecs(lastFix + dt);
    GPS_Data gps = goodFix(0, 0);
    GroundSpeed_Data speed;
    extrapolation.update(false, &gps, nullptr, &speed, nullptr);
    return speed.groundSpeed;
  };
  // With 0.85 left of the acceleration after a second, tau is about 6.15 seconds. After 1000
  // seconds nothing noticeable remains, so `final` serves as the limit, about 61.5 knots above the
  // speed at the fix.
  const double atFix = speedAfter(0), final = speedAfter(1000), tau = -1 / std::log(0.85);
  // Speeding up by about 10 kt a second, the speed approaches the last one plus tau seconds of it.
  EXPECT_NEAR(final - atFix, 10 * tau, 0.1 * 10 * tau);
  EXPECT_NEAR(speedAfter(tau), atFix + (final - atFix) * (1 - std::exp(-1.0)), 1e-6);
  // After one second 1 - 0.85 = 0.15 of the total gain has been reached.
  EXPECT_NEAR(speedAfter(1), atFix + (final - atFix) * 0.15, 1e-6);
}
