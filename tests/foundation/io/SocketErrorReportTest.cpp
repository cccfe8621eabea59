#include "DiagnosticsCapture.h"
#include "ErrorBurstFilter.h"
#include "ManualClock.h"
#include "SocketSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

TEST(ErrorBurstFilter, RepeatsWithinTheGapOfThePreviousOneAreHeldBack) {
  struct Step {
    const char* error;
    double at;
    bool shown;
    unsigned heldBack;  // told with this report
  } steps[] = {
      {"A", 10.0, true, 0},
      {"A", 10.5, false, 0},
      {"A", 11.4, false, 0},  // within the gap of the previous repeat: the burst goes on
      {"B", 11.5, true, 2},   // another error ends the burst of A
      {"B", 12.5, true, 0},   // a full gap since the previous B: a new burst, nothing held back
      {"B", 12.6, false, 0},
      {"B", 12.0, true, 1},   // a clock that went back does not extend the burst
  };
  ErrorBurstFilter filter(1.0);
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.error) + " at " + std::to_string(s.at));
    const ErrorBurstFilter::Verdict verdict = filter.pass(s.error, s.at);
    EXPECT_EQ(verdict.show, s.shown);
    EXPECT_EQ(verdict.heldBack, s.heldBack);
  }
}

// Two lines per burst, the system's text for a null text, no backtrace, and errno untouched.
TEST(SocketErrorReport, OneReportPerBurstThenTheCount) {
  ManualClock clock(1000.0);
  DiagnosticsCapture captured;
  handleErrorMessage("a report that ends whatever burst an earlier test left");
  captured.take();

  clock.setSecs(2000.0);
  for (int i = 0; i < 5; ++i) {
    errno = EBADF;
    handleErrorMessage(nullptr);
    EXPECT_EQ(errno, EBADF);
    clock.advanceMs(400);
  }
  EXPECT_EQ(captured.take(), "errno: 9\nsocket error: Bad file descriptor\n");

  errno = ECONNREFUSED;
  handleErrorMessage(nullptr);
  EXPECT_EQ(captured.take(),
            "socket error repeated 4 more times: Bad file descriptor (errno 9)\n"
            "errno: 111\nsocket error: Connection refused\n");

  clock.advanceMs(1000);
  errno = ECONNREFUSED;
  handleErrorMessage(nullptr);
  EXPECT_EQ(captured.take(), "errno: 111\nsocket error: Connection refused\n");
}
