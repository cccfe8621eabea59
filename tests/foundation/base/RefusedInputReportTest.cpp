/*
 * Checks how refusals of input are told in the log without flooding it: the first at once, later
 * ones as a count per period, and the rest when the report is destroyed. Time comes from a manual
 * clock, and each take of the log leaves it empty for the next check.
 */
#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "RefusedInputReport.h"
#include "textOccurrences.h"

#include <gtest/gtest.h>

namespace {

// A peer sending garbage at a high rate: 1000 refusals a second for the given seconds.
void refuseAtHighRate(RefusedInputReport& report, ManualClock& clock, int seconds) {
  for (int s = 0; s < seconds; ++s) {
    for (int i = 0; i < 1000; ++i) report.refuse("a datagram of %d bytes", 167);
    clock.advanceSecs(1);
  }
}

TEST(RefusedInputReport, TellsTheFirstRefusalAtOnceAndThenOneCountAPeriod) {
  ManualClock clock(100);
  DiagnosticsCapture log;
  // Declared after the clock and the log, so it is destroyed before them: its destructor still
  // needs both to tell what is left.
  RefusedInputReport report("FlightGearSocket");
  report.refuse("a datagram of %d bytes", 167);
  EXPECT_EQ(log.take(),
            "FlightGearSocket refused input: a datagram of 167 bytes (further refusals are counted and told at "
            "most every 60 s)\n");

  // Two and a half minutes of garbage: two more lines, each with the count since the previous one.
  refuseAtHighRate(report, clock, 150);
  const std::string lines = log.take();
  EXPECT_EQ(occurrences(lines, "\n"), 2u) << lines;
  // The refusal that brings out a line is counted in it. At 160 s that makes 60 * 1000 + 1 =
  // 60001; at 220 s it is 999 + 59 * 1000 + 1 = 60000, the line looked for here.
  EXPECT_NE(lines.find("FlightGearSocket refused input 60000 more times in 60 s, the last: a datagram of 167 "
                       "bytes\n"),
            std::string::npos)
      << lines;
  EXPECT_EQ(report.total(), 1u + 150u * 1000u);
}

TEST(RefusedInputReport, TellsWhatIsLeftWhenTheReaderGoes) {
  ManualClock clock(5);
  DiagnosticsCapture log;
  {
    RefusedInputReport report("UDPSensor", 10);
    report.refuse("wrong checksum");
    clock.advanceSecs(3);
    report.refuse("wrong checksum");
    report.refuse("out of order");
    EXPECT_EQ(occurrences(log.take(), "\n"), 1u);
  }
  // The end of the block destroyed the report, which told the two refusals held back within its 10
  // s period.
  EXPECT_EQ(log.take(), "UDPSensor refused input 2 more times in 3 s\n");
  // Nothing refused, nothing told.
  { RefusedInputReport quiet("UDPSensor"); }
  EXPECT_EQ(log.take(), "");
}

TEST(RefusedInputReport, ASpellWithoutRefusalsTellsTheNextOneAtOnce) {
  ManualClock clock(0);
  DiagnosticsCapture log;
  RefusedInputReport report("GDL90", 60);
  report.refuse("bad checksum");
  clock.advanceSecs(600);
  report.refuse("bad checksum");
  EXPECT_NE(log.take().find("GDL90 refused input 1 more time in 600 s, the last: bad checksum\n"),
            std::string::npos);
}

}  // namespace
