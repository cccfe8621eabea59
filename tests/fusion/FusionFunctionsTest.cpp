/*
 * Checks the fusion's free functions against values worked out by hand: a rotation matrix from an
 * acceleration, a heading from a magnetic vector, and a GPS time moved forward by milliseconds.
 * The tests share no state, only the two helpers below.
 */
#include "GPS_Data.h"
#include "fusionFunctions.h"
#include "matrix.h"

#include <gtest/gtest.h>

using Vector = irr::core::vector3d<double>;

namespace {

void expectRow(const Matrix3x3& m, int row, const Vector& expected) {
  const Vector actual = m.getRow(row);
  EXPECT_NEAR(actual.X, expected.X, 1e-12) << row;
  EXPECT_NEAR(actual.Y, expected.Y, 1e-12) << row;
  EXPECT_NEAR(actual.Z, expected.Z, 1e-12) << row;
}

// Marks the date as available, since without that the day would not advance. The year has two
// digits, and the time stamp of 5000 is the base the later check adds to.
GPS_Data timeAndDate(int h, int m, int s, int ms, int day, int month, int year) {
  GPS_Data gps;
  gps.utcHour = h;
  gps.utcMinute = m;
  gps.utcSecond = s;
  gps.utcMillisecond = ms;
  gps.day = day;
  gps.month = month;
  gps.year = year;
  gps.dateAvailable = 1;
  gps.timeStamp = 5000;
  return gps;
}

}  // namespace

TEST(FusionFunctions, TiltFromAcceleration) {
  // Level and at rest.
  const Matrix3x3 level = Acceleration2RotationMatrix(Vector(0, -9.81, 0));
  // Rows 0 and 1 keep the length of the acceleration, 9.81; row 2 has length 1.
  expectRow(level, 0, Vector(9.81, 0, 0));
  expectRow(level, 1, Vector(0, 9.81, 0));
  expectRow(level, 2, Vector(0, 0, 1));
  // Without a vertical component the perpendicular axis comes from the z axis.
  const Matrix3x3 onEdge = Acceleration2RotationMatrix(Vector(0.6, 0, 0.8));
  expectRow(onEdge, 1, Vector(-0.6, 0, -0.8));
  // Perpendicular to the acceleration: -0.8 * 0.6 + 0.6 * 0.8 = 0.
  expectRow(onEdge, 2, Vector(-0.8, 0, 0.6));
  // Pitched: p = (0, -a_z / a_y, 1) normalised.
  const Matrix3x3 pitched = Acceleration2RotationMatrix(Vector(0, -1, 1));
  expectRow(pitched, 2, Vector(0, 1, 1) / std::sqrt(2.0));
}

TEST(FusionFunctions, MagneticHeading) {
  struct Case {
    Vector mag;
    double heading;
  } cases[] = {{Vector(0, 0, 1), 180}, {Vector(1, 0, 0), 90}, {Vector(0, 0, -1), 0}, {Vector(-1, 0, 0), 270}};
  // Degrees are converted with 180 / 3.141592654, a little off pi.
  for (const Case& c : cases) EXPECT_NEAR(RotationAndMag2Heading(Matrix3x3(), c.mag), c.heading, 1e-6);
}

TEST(FusionFunctions, TimeAdvancesAcrossMidnightWithTheDate) {
  // 3723400 ms is 1 h 2 min 3.4 s, so 10:20:30.500 becomes 11:22:33.900. In the last row 22 h + 50
  // h = 72 h, which crosses three midnights, from 30 April to 3 May.
  struct Case {
    GPS_Data in;
    uint32_t ms;
    int h, m, s, milli, day, month, year;
  } cases[] = {
      {timeAndDate(10, 20, 30, 500, 7, 3, 24), 3723400, 11, 22, 33, 900, 7, 3, 24},
      {timeAndDate(23, 59, 59, 900, 7, 3, 24), 250, 0, 0, 0, 150, 8, 3, 24},
      {timeAndDate(23, 59, 59, 900, 28, 2, 24), 250, 0, 0, 0, 150, 29, 2, 24},  // 2024 is a leap year
      {timeAndDate(23, 59, 59, 900, 28, 2, 23), 250, 0, 0, 0, 150, 1, 3, 23},
      {timeAndDate(23, 59, 59, 900, 31, 12, 99), 250, 0, 0, 0, 150, 1, 1, 0},
      {timeAndDate(22, 0, 0, 0, 30, 4, 24), 50 * 3600000u, 0, 0, 0, 0, 3, 5, 24},
  };
  for (const Case& c : cases) {
    GPS_Data out = c.in;
    // Differs from the input's latitude, so copying the whole input record would show.
    out.latitude = 47.5;
    extrapolateTime(out, c.in, c.ms);
    EXPECT_EQ(out.timeStamp, 5000u + c.ms);
    EXPECT_EQ(out.utcHour, c.h) << c.in.utcHour << " +" << c.ms;
    EXPECT_EQ(out.utcMinute, c.m);
    EXPECT_EQ(out.utcSecond, c.s);
    EXPECT_EQ(out.utcMillisecond, c.milli);
    EXPECT_EQ(out.day, c.day) << c.in.day << "." << c.in.month;
    EXPECT_EQ(out.month, c.month);
    EXPECT_EQ(out.year, c.year);
    EXPECT_EQ(out.latitude, 47.5);  // nothing else is written
  }
}

TEST(FusionFunctions, NoDateNoDateChange) {
  GPS_Data in = timeAndDate(23, 59, 59, 900, 7, 3, 24);
  // The clock still wraps past midnight, but the day stays at 7.
  in.dateAvailable = 0;
  GPS_Data out = in;
  extrapolateTime(out, in, 250);
  EXPECT_EQ(out.utcHour, 0);
  EXPECT_EQ(out.day, 7);
}
