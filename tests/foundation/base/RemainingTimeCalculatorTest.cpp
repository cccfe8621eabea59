#include "RemainingTimeCalculator.h"

#include <gtest/gtest.h>

TEST(RemainingTimeCalculator, SmoothsTheProgressRate) {
  RemainingTimeCalculator calc(0.0, 0.0, 0.5);
  EXPECT_FALSE(calc.hasRemainingTime());
  EXPECT_EQ(calc.getRemainingTime(), 0.0);

  struct Step {
    double progress, time, expected;
  } steps[] = {
      {0.1, 1.0, 9.0},
      {0.2, 1.4, 9.0},                // too soon after the last reading: ignored
      {0.2, 2.0, 8.0},                // measured from (0.1, 1.0), so the reading above left no trace
      {0.4, 3.0, 4.976478816875911},  // filter value 0.12056717652757186 after a weight of 0.7943...
      {0.4, 4.0, 4.976478816875911},  // no progress
      {0.40005, 5.0, 4.976478816875911},
      {0.3, 6.0, 4.976478816875911},  // progress falling
  };
  for (const Step& s : steps) {
    calc.update(s.progress, s.time);
    EXPECT_DOUBLE_EQ(calc.getRemainingTime(), s.expected) << s.progress << " at " << s.time;
  }
  EXPECT_TRUE(calc.hasRemainingTime());
  calc.update(1.0, 7.0);
  EXPECT_EQ(calc.getRemainingTime(), 0.0);
  EXPECT_FALSE(calc.hasRemainingTime());
}

TEST(RemainingTimeCalculator, KeepsTheEstimateWhileTheRateIsNegligible) {
  RemainingTimeCalculator calc(0.0, 0.0, 0.5);
  calc.update(0.0002, 1000.0);  // rate 2e-7 per second: no estimate yet
  EXPECT_EQ(calc.getRemainingTime(), 0.0);
  EXPECT_FALSE(calc.hasRemainingTime());
}
