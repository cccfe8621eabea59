#include "AccelerationSubfilter.h"
#include "DiagnosticsCapture.h"
#include "ExtendedAccelerationSubfilter.h"
#include "GPSFilter.h"
#include "IGPSSubfilter.h"
#include "ManualClock.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

using Vector = irr::core::vector3d<double>;

namespace {

const ChartPosition ORIGIN{10.0, 50.0};

// A fix `east` metres east of the origin at the altitude, stamped `stamp`.
GPS_Data fixAt(double east, double altitude, uint32_t stamp) {
  const ChartPosition p = Vector3df642ChartPosition(ORIGIN, Vector(east, 0, 0));
  GPS_Data gps;
  gps.longitude = p.longitude;
  gps.latitude = p.latitude;
  gps.altitude = altitude;
  gps.timeStamp = stamp;
  return gps;
}

// Answers as scripted (true when the script is used up) and counts what it is asked.
class ScriptedSubfilter : public IGPSSubfilter {
 public:
  bool accept(double, GPS_Data*) override {
    ++asked;
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void reset() override { ++resets; }
  int getGPSQualityRating() override { return rating; }

  std::deque<bool> answers;
  int asked = 0;
  int resets = 0;
  int rating = GPSFilter::GOOD;
};

// Feeds the accelerometer a vertical vector of the given length from `from` to `to` every 10 ms.
void feedAccelerometer(ExtendedAccelerationSubfilter& filter, double from, double to, double length) {
  for (double t = from; t < to - 1e-9; t += 0.01) filter.setRelativeAcceleration(Vector(0, -length, 0), t);
}

}  // namespace

TEST(GPSFilter, VerdictsOnASequenceOfFixes) {
  ManualClock clock(10.0);  // the program has run for a while before the first fix
  GPSFilter filter;
  auto* sub = new ScriptedSubfilter();
  filter.addSubFilter(sub);
  EXPECT_EQ(filter.getCurrentData(), nullptr);

  GPS_Data a = fixAt(0, 500, 1000);
  EXPECT_EQ(filter.filter(&a, 10.0), GPSFilter::ACCEPTED);
  EXPECT_EQ(sub->asked, 0);
  GPS_Data again = fixAt(0, 500, 2000);
  EXPECT_EQ(filter.filter(&again, 10.5), GPSFilter::ACCEPTED);  // same place, new time: refreshed
  EXPECT_EQ(filter.getCurrentData()->timeStamp, 2000u);
  GPS_Data sameTime = fixAt(100, 500, 2000);
  EXPECT_EQ(filter.filter(&sameTime, 10.6), GPSFilter::DUPLICATE);
  EXPECT_EQ(sub->asked, 0);

  // A refusal one second after the first fix holds: the change timer started with that fix.
  clock.setSecs(11.0);
  sub->answers = {false};
  GPS_Data jump = fixAt(5000, 500, 3000);
  EXPECT_EQ(filter.filter(&jump, 11.0), GPSFilter::REJECTED);
  EXPECT_EQ(filter.filter(&jump, 11.1), GPSFilter::REJECTED);
  EXPECT_EQ(sub->asked, 1);  // a known rejection is not asked again
  EXPECT_EQ(filter.getCurrentData()->timeStamp, 2000u);

  // After 3.5 s without an accepted change the subfilters start afresh and the fix is taken.
  clock.setSecs(13.6);
  sub->answers = {false};
  GPS_Data later = fixAt(6000, 500, 4000);
  EXPECT_EQ(filter.filter(&later, 13.6), GPSFilter::ACCEPTED);
  EXPECT_EQ(sub->resets, 1);
  EXPECT_EQ(filter.getCurrentData()->timeStamp, 4000u);
}

TEST(GPSFilter, FirstFixWithoutPositionAndRatings) {
  ManualClock clock(1.0);
  GPSFilter filter;
  EXPECT_EQ(filter.getGPSQualityRating(), GPSFilter::GOOD);
  GPS_Data noPosition = fixAt(0, 500, 1000);
  noPosition.longitude = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(filter.filter(&noPosition, 1.0), GPSFilter::DUPLICATE);

  auto* good = new ScriptedSubfilter();
  auto* doubtful = new ScriptedSubfilter();
  doubtful->rating = GPSFilter::DOUBTFUL;
  filter.addSubFilter(good);
  filter.addSubFilter(doubtful);
  EXPECT_EQ(filter.getGPSQualityRating(), GPSFilter::DOUBTFUL);
  filter.reset();
  EXPECT_EQ(filter.getCurrentData(), nullptr);
  EXPECT_EQ(good->resets + doubtful->resets, 2);
}

TEST(ExtendedAccelerationSubfilter, AllowedDifferenceShrinksWithTheSquareOfThePeriod) {
  struct Case {
    double period, excess;
    bool accepted;
  } cases[] = {{1.0, 9.5, true}, {1.0, 9.89, false}, {0.2, 240.0, true}, {0.2, 250.0, false}};
  for (const Case& c : cases) {
    DiagnosticsCapture quiet;
    ExtendedAccelerationSubfilter filter(9.81);
    const double t1 = c.period, t2 = 2 * c.period, t3 = 3 * c.period;
    // Standing still: the GPS specific force is gravity, blurred with the history's first (zero)
    // sample; the accelerometer reads that plus the excess.
    const double gpsForce = 9.81 / (1 + gauss(t3, 1.0));
    feedAccelerometer(filter, 0, t3, gpsForce + c.excess);
    GPS_Data a = fixAt(0, 500, 1), b = fixAt(0, 500, 2), d = fixAt(0, 500, 3);
    EXPECT_TRUE(filter.accept(t1, &a));
    EXPECT_TRUE(filter.accept(t2, &b));
    EXPECT_EQ(filter.accept(t3, &d), c.accepted) << c.period << " " << c.excess;
    EXPECT_EQ(filter.getGPSQualityRating(), c.accepted ? 2 : 0);
    EXPECT_EQ(quiet.take().find("Acceleration difference too high: ") != std::string::npos, !c.accepted);
  }
}

TEST(ExtendedAccelerationSubfilter, EqualTimesAreRefused) {
  DiagnosticsCapture capture;
  ExtendedAccelerationSubfilter filter(9.81);
  GPS_Data a = fixAt(0, 500, 1), b = fixAt(10, 500, 2), d = fixAt(20, 500, 3);
  filter.accept(1.0, &a);
  filter.accept(2.0, &b);
  EXPECT_FALSE(filter.accept(2.0, &d));
  EXPECT_EQ(filter.getGPSQualityRating(), 0);
  EXPECT_EQ(capture.take().rfind("Time invalid: tmt0: 0.000000, t0mt1: 1.000000, tmt: 0.500000, t-t1: 1.000000", 0), 0u);
}

TEST(ExtendedAccelerationSubfilter, DirectionOfTheSpecificForceRatesTheFixes) {
  // Fixes ten seconds apart, so each blurred value is the newest GPS acceleration alone; the
  // accelerometer agrees with it. The fourth fix turns the specific force away from the vertical.
  struct Case {
    double turnDegrees;
    int rating;
  } cases[] = {{70, GPSFilter::DOUBTFUL}, {40, GPSFilter::GOOD}};
  for (const Case& c : cases) {
    ExtendedAccelerationSubfilter filter(9.81);
    const double east = 9.81 * std::tan(c.turnDegrees / DEGREES_PER_RADIAN);  // m/s² at the fourth fix
    feedAccelerometer(filter, 0, 25, 9.81);
    feedAccelerometer(filter, 25, 35, 9.81 / std::cos(c.turnDegrees / DEGREES_PER_RADIAN));
    feedAccelerometer(filter, 35, 45, 2.0);
    // Moving east from the third fix on: at the fourth with the acceleration, then steadily.
    const double x4 = east * 100, x5 = 2 * x4;
    GPS_Data f1 = fixAt(0, 500, 1), f2 = fixAt(0, 500, 2), f3 = fixAt(0, 500, 3), f4 = fixAt(x4, 500, 4);
    GPS_Data f5 = fixAt(x5, 500 - 781, 5);  // sinking ever faster: 2 m/s² of specific force
    for (auto [t, fix] : {std::pair<double, GPS_Data*>{10, &f1}, {20, &f2}, {30, &f3}, {40, &f4}})
      ASSERT_TRUE(filter.accept(t, fix)) << t;
    EXPECT_EQ(filter.getGPSQualityRating(), c.rating) << c.turnDegrees;
    // Near free fall the direction tells nothing: the rating stays.
    ASSERT_TRUE(filter.accept(50, &f5));
    EXPECT_EQ(filter.getGPSQualityRating(), c.rating);
  }
}

TEST(AccelerationSubfilter, LimitsAndReversals) {
  AccelerationSubfilter filter(10.0, 5.0);
  GPS_Data f1 = fixAt(0, 500, 1), f2 = fixAt(0, 500, 2), f3 = fixAt(0, 500, 3);
  EXPECT_TRUE(filter.accept(1, &f1));
  EXPECT_TRUE(filter.accept(2, &f2));
  EXPECT_TRUE(filter.accept(3, &f3));
  // A climb of 6 m/s² exceeds the vertical limit.
  GPS_Data climb = fixAt(0, 506, 4);
  EXPECT_FALSE(filter.accept(4, &climb));
  EXPECT_EQ(filter.getGPSQualityRating(), 0);
  // A horizontal 8 m/s² is within both limits, but the rating stays BAD.
  GPS_Data turn = fixAt(8, 500, 5);
  EXPECT_TRUE(filter.accept(4, &turn));
  EXPECT_EQ(filter.getGPSQualityRating(), 0);
}
