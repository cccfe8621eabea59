/*
 * Checks the clock functions against two sources: the running system clock, where only loose
 * bounds can hold, and a ManualClock, which fixes the time so exact values can be compared. A
 * ManualClock replaces the system clock for every reading while it lives, so each test that needs
 * one keeps it as a local.
 */
#include "timing.h"

#include "ManualClock.h"

#include <gtest/gtest.h>

namespace {

// Start-up code of other files may read the clock before the time base's own initialiser has run.
const double secsDuringStartUp = getSecs();

}  // namespace

TEST(Timing, RealClockStartsNearZeroAndMovesForward) {
  const double a = getSecs();
  EXPECT_GE(a, 0.0);
  EXPECT_LT(a, 60.0);  // the start second plus start-up, with room for a slow machine
  const uint64_t ms = getMilliSecs();
  const uint64_t us = getMicroSecs();
  EXPECT_LE(ms, us / 1000 + 1);
  EXPECT_GE(getSecs(), a);
}

TEST(Timing, ClockReadByOtherStartUpCodeCountsFromTheStartSecond) {
  EXPECT_GE(secsDuringStartUp, 0.0);
  EXPECT_LT(secsDuringStartUp, 60.0);
  EXPECT_LE(secsDuringStartUp, getSecs());
}

TEST(Timing, ReadingsTruncateConsistently) {
  ManualClock clock;
  // The arguments are seconds and nanoseconds. 999999 ns is just under 1 ms, so rounding would
  // give 2001 ms where truncation gives 2000.
  clock.set(2, 999999);
  EXPECT_EQ(getMilliSecs(), 2000u);
  EXPECT_EQ(getMicroSecs(), 2000999u);
  EXPECT_DOUBLE_EQ(getSecs(), 2.000999999);
  clock.set(5, 123456789);
  EXPECT_EQ(getMilliSecs(), getMicroSecs() / 1000);
}

TEST(Timing, BlinkPulse) {
  struct Case {
    uint64_t ms;
    double expected;
  } cases[] = {
      {0, 0.0},
      {450, 0.9999996829318346},
      {900, 0.0015926529164863841},
      {1795, 0.020628288364013474},
      {1800, 0.0},
      {1804, 0.0},  // steps only every 5 ms
  };
  ManualClock clock;
  for (const Case& c : cases) {
    clock.set(c.ms / 1000, (c.ms % 1000) * 1000000);
    EXPECT_DOUBLE_EQ(blink(), c.expected) << "at " << c.ms << " ms";
  }
}

TEST(Timing, ManualClockRestoresSystemClock) {
  {
    ManualClock clock(1000.0);
    EXPECT_DOUBLE_EQ(getSecs(), 1000.0);
    clock.advanceMs(250);
    EXPECT_EQ(getMilliSecs(), 1000250u);
  }
  EXPECT_LT(getSecs(), 1000.0);
}

TEST(Timing, ZeroDelayReturnsAtOnce) {
  const uint64_t before = getMicroSecs();
  delay(0);
  delayMicroseconds(0);
  EXPECT_LT(getMicroSecs() - before, 500000u);
}

TEST(Timing, EpochSecondsAreWallClock) {
  EXPECT_GT(getEpochSecs(), 1700000000);  // after November 2023
}
