#include "ManualClock.h"
#include "StepPacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// How long the pacer slept, in milliseconds of real time, the program clock having moved on by
// passMs since the previous pace.
double sleptMs(StepPacer& pacer, ManualClock& clock, uint64_t passMs) {
  clock.advanceMs(passMs);
  const auto start = std::chrono::steady_clock::now();
  pacer.pace();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST(StepPacer, SleepsForWhatIsLeftOfThePassAndNeverMakesUpASlowOne) {
  struct Case {
    double startSecs;
    uint64_t passMs;
    double atLeastMs;
    double belowMs;
  };
  const Case cases[] = {
      {5.0, 100, 0.0, 30.0},  // a slow pass: no sleep
      {5.0, 20, 16.0, 1000.0},
      {5.0, 0, 36.0, 1000.0},
      // The 32-bit millisecond count wraps at 4294967.296 s.
      {4294967.290, 10, 26.0, 1000.0},
  };
  for (const Case& c : cases) {
    ManualClock clock(c.startSecs);
    StepPacer pacer;
    const double slept = sleptMs(pacer, clock, c.passMs);
    EXPECT_GE(slept, c.atLeastMs) << c.startSecs << " + " << c.passMs;
    EXPECT_LT(slept, c.belowMs) << c.startSecs << " + " << c.passMs;
  }
}

TEST(StepPacer, TheNextPassCountsFromTheEndOfTheSleep) {
  ManualClock clock(5.0);
  StepPacer pacer;
  sleptMs(pacer, clock, 200);
  // The slow pass is not made up: the next one is paced from its end.
  EXPECT_GE(sleptMs(pacer, clock, 30), 6.0);
}

}  // namespace
