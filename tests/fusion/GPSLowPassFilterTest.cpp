/*
 * Checks that the GPS low-pass filter blends recent fixes, weighing newer ones more. Each test
 * builds its own filter, because a result depends on the fixes kept from earlier calls. Expected
 * values are worked out by hand from the Gaussian, so changing its width or the one-second window
 * means recalculating them.
 */
#include "DiagnosticsCapture.h"
#include "GPSLowPassFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stamps are in milliseconds. The defaults let a test vary only altitude or motion.
GPS_Data fix(uint32_t stamp, double altitude, double speed = 10, double track = 90, double longitude = 10) {
  GPS_Data gps;
  gps.timeStamp = stamp;
  gps.longitude = longitude;
  gps.latitude = 50;
  gps.altitude = altitude;
  gps.groundSpeed = speed;
  gps.groundTrack = track;
  gps.satelliteCount = 7;
  return gps;
}

}  // namespace

TEST(GPSLowPassFilter, FirstFixPassesWithLongitudeInZeroTo360) {
  GPSLowPassFilter filter(1.0 / 3);
  GPS_Data first = fix(1000, 500, 20, 350, -10);
  const GPS_Data out = filter.filter(&first);
  EXPECT_NEAR(out.longitude, 350, 1e-9);
  EXPECT_NEAR(out.latitude, 50, 1e-9);
  EXPECT_NEAR(out.groundTrack, 350, 1e-6);
  EXPECT_NEAR(out.groundSpeed, 20, 1e-9);
  EXPECT_EQ(out.satelliteCount, 7);
  GPS_Data changed = fix(1000, 900);
  EXPECT_DOUBLE_EQ(filter.filter(&changed).altitude, out.altitude);  // same time stamp: nothing new
}

TEST(GPSLowPassFilter, GaussianWeightsOverOneSecond) {
  GPSLowPassFilter filter(1.0 / 3);
  GPS_Data a = fix(10000, 0), b = fix(10500, 0), c = fix(11000, 100);
  filter.filter(&a);
  filter.filter(&b);
  // With a sigma of 1/3 s a fix of age t weighs exp(-4.5 t²): ages 1, 0.5 and 0 s give these three
  // terms.
  const double weights = std::exp(-4.5) + std::exp(-1.125) + 1;
  EXPECT_NEAR(filter.filter(&c).altitude, 100 / weights, 1e-9);
  // At 11.2 s the fix of 10.0 s falls out of the window.
  GPS_Data d = fix(11200, 100);
  // The ages left are 0.7 and 0.2 s, hence 4.5 * 0.49 = 2.205 and 4.5 * 0.04 = 0.18.
  EXPECT_NEAR(filter.filter(&d).altitude,
              100 * (std::exp(-0.18) + 1) / (std::exp(-2.205) + std::exp(-0.18) + 1), 1e-9);
}

TEST(GPSLowPassFilter, TracksAreAveragedAsDirections) {
  GPSLowPassFilter filter(1.0 / 3);
  // One millisecond apart, the two weigh almost the same. Averaging the plain numbers would give
  // 180, the opposite direction.
  GPS_Data a = fix(10000, 0, 10, 350), b = fix(10000 + 1, 0, 10, 10);
  filter.filter(&a);
  const GPS_Data out = filter.filter(&b);
  // The result may land just below 360 or just above 0, so the distance to north is measured both
  // ways round.
  EXPECT_LT(std::fmin(out.groundTrack, 360 - out.groundTrack), 0.01);
  EXPECT_NEAR(out.groundSpeed, 10 * std::cos(10 / 57.29577950560105), 1e-3);
}

TEST(GPSLowPassFilter, TimeGoingBackClearsTheHistory) {
  DiagnosticsCapture capture;
  GPSLowPassFilter filter(1.0 / 3);
  GPS_Data a = fix(10000, 0), b = fix(9000, 300);
  filter.filter(&a);
  // Exactly 300 shows that the later-stamped fix at altitude 0 has no share left.
  EXPECT_NEAR(filter.filter(&b).altitude, 300, 1e-9);
  EXPECT_EQ(capture.take(), "GPS Lowpass filter cleared.\n");
}

TEST(GPSLowPassFilter, PoppingTakesTheNewestFixBack) {
  GPSLowPassFilter filter(1.0 / 3);
  GPS_Data a = fix(500, 0), b = fix(600, 100);
  filter.filter(&a);
  // Stamps below the window (the first second of the stamp counter) drop nothing.
  EXPECT_GT(filter.filter(&b).altitude, 0);
  GPS_Data out = filter.popLast();
  EXPECT_EQ(out.timeStamp, 500u);
  EXPECT_NEAR(out.altitude, 0, 1e-9);
  // Popping the last fix leaves an empty history, which yields zeros.
  out = filter.popLast();
  EXPECT_EQ(out.timeStamp, 0u);
  EXPECT_NEAR(out.altitude, 0, 1e-9);
  // After that the same fix counts as new.
  EXPECT_NEAR(filter.filter(&b).altitude, 100, 1e-9);
}
