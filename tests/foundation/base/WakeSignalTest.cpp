#include "WakeSignal.h"

#include "ManualClock.h"
#include "ThreadStates.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <atomic>
#include <set>
#include <thread>

namespace {

bool isGiven(const WakeSignal& signal) {
  pollfd file{signal.handle(), POLLIN, 0};
  return poll(&file, 1, 0) == 1;
}

}  // namespace

// A signal stays until it is cleared, however often it is given; one given after the clear is seen
// again (a signal given while one was pending writes nothing, so the clear must not lose the next).
TEST(WakeSignal, KeepsASignalUntilClearedAndSeesTheNextOne) {
  WakeSignal signal;
  ASSERT_GE(signal.handle(), 0);
  EXPECT_FALSE(isGiven(signal));
  signal.signal();
  signal.signal();
  EXPECT_TRUE(isGiven(signal));
  EXPECT_TRUE(isGiven(signal)) << "looking takes nothing";
  signal.clear();
  EXPECT_FALSE(isGiven(signal));
  signal.clear();
  signal.signal();
  EXPECT_TRUE(isGiven(signal));
}

// A clock moved by hand gives every signal that exists.
TEST(WakeSignal, SignalAllGivesEverySignal) {
  WakeSignal first, second;
  WakeSignal::signalAll();
  EXPECT_TRUE(isGiven(first));
  EXPECT_TRUE(isGiven(second));
}

// A wait for an end sleeps on the handle until the far deadline, not on a shorter timer; the end,
// once signalled, ends it at once. A clock moved past the deadline ends it too, without the end.
TEST(WakeSignal, WaitForSleepsUntilTheEndOrTheDeadline) {
  WakeSignal signal;
  std::atomic<bool> ended{false};
  std::atomic<int> outcome{-1};
  const std::set<pid_t> before = threadstates::threadIds();
  std::thread waiting([&] { outcome = signal.waitFor([&] { return ended.load(); }, getSecs() + 60.0); });
  const pid_t waiter = threadstates::startedSince(before);
  EXPECT_TRUE(threadstates::waitUntilAsleepLongerThan(waiter, 50000));
  ended = true;
  signal.signal();
  waiting.join();
  EXPECT_EQ(outcome, 1);

  ManualClock clock(10.0);
  ended = false;
  const std::set<pid_t> earlier = threadstates::threadIds();
  std::thread late([&] { outcome = signal.waitFor([&] { return ended.load(); }, 70.0); });
  EXPECT_TRUE(threadstates::waitUntilAsleep(threadstates::startedSince(earlier)));
  clock.advanceSecs(61.0);
  late.join();
  EXPECT_EQ(outcome, 0);
}
