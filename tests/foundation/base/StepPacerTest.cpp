#include "ManualClock.h"
#include "StepPacer.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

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

// A loop whose input is a pipe, as the program's is the X server's connection.
class IdleLoop : public ::testing::Test {
 protected:
  IdleLoop() {
    EXPECT_EQ(pipe2(files, O_NONBLOCK), 0);
    setLoopInput(files[0], [this] { return queued.load(); });
    takeRedrawRequest();
  }
  ~IdleLoop() override {
    setLoopInput(-1, nullptr);
    close(files[0]);
    close(files[1]);
  }

  // How long a pace takes, in milliseconds, while another thread calls wake every few milliseconds
  // (none when null) until it has returned.
  double paceMs(const std::function<void()>& wake = nullptr) {
    StepPacer pacer(0);
    std::atomic<bool> paced{false};
    std::thread waker([&] {
      while (wake && !paced.load()) {
        wake();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
    const auto start = std::chrono::steady_clock::now();
    pacer.pace();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    paced = true;
    waker.join();
    return ms;
  }

  // How long a pace takes when one wake-up comes well after the polling pass.
  static constexpr double lateWakeMs = 3.0 * StepPacer::idleStepMs;
  double paceMsWokenLate() {
    std::thread waker([] {
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(lateWakeMs));
      wakeLoop();
    });
    const double slept = paceMs();
    waker.join();
    return slept;
  }

  int files[2] = {-1, -1};
  std::atomic<bool> queued{false};
};

// A still screen: the loop sleeps to the end of its long pass, since nothing asks for anything.
TEST_F(IdleLoop, WithNothingToDoTheLoopSleepsALongPass) {
  setLoopPollsInput(true);
  const double slept = paceMs();
  EXPECT_GE(slept, StepPacer::idleStepMs * 0.9);
  EXPECT_LT(slept, StepPacer::idleStepMs * 10.0);
}

// With nothing that reads its input only when polled, the sleep outlasts the polling pass: it ends
// when something happens (here a wake-up well after that pass), or after the still pass.
TEST_F(IdleLoop, WithoutPollingTheLoopSleepsUntilSomethingHappens) {
  setLoopPollsInput(false);
  const double slept = paceMsWokenLate();
  EXPECT_GE(slept, lateWakeMs * 0.9);
  EXPECT_LT(slept, StepPacer::stillStepMs * 1.5);
}

// A handle the pass reads (a sensor's receiver) ends the sleep when bytes come, once: bytes left
// unread (a modal loop reads no sensor) let the loop sleep on until the handles are given again,
// as the pass that reads them does.
TEST_F(IdleLoop, NewBytesOnAnAnnouncedHandleEndTheSleepOnce) {
  setLoopPollsInput(false);
  int link[2] = {-1, -1};
  ASSERT_EQ(pipe2(link, O_NONBLOCK), 0);
  setLoopInputHandles({link[0]});
  const double half = StepPacer::idleStepMs / 2.0;
  ASSERT_EQ(write(link[1], "x", 1), 1);
  EXPECT_LT(paceMs(), half);
  const double slept = paceMsWokenLate();
  EXPECT_GE(slept, lateWakeMs * 0.9);
  setLoopInputHandles({link[0]});
  EXPECT_LT(paceMs(), half);
  setLoopInputHandles({});
  close(link[0]);
  close(link[1]);
}

// Input on the file, input already taken from it, a redraw asked for by another thread and a
// thread's wake-up each end the sleep at once; a redraw already asked for keeps it from starting.
TEST_F(IdleLoop, InputRedrawRequestsAndWakeUpsEndTheSleep) {
  const double half = StepPacer::idleStepMs / 2.0;
  EXPECT_LT(paceMs([this] { EXPECT_EQ(write(files[1], "x", 1), 1); }), half);
  char bytes[64];
  while (read(files[0], bytes, sizeof bytes) == sizeof bytes) {
  }
  queued = true;
  EXPECT_LT(paceMs(), half);
  queued = false;
  EXPECT_LT(paceMs([] { requestRedraw(); }), half);
  EXPECT_LT(paceMs(), half);
  takeRedrawRequest();
  EXPECT_LT(paceMs([] { wakeLoop(); }), half);
}

}  // namespace
