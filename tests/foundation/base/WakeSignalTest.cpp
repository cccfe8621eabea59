#include "WakeSignal.h"

#include <gtest/gtest.h>

#include <poll.h>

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
