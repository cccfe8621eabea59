#include "AFunctionWithTimeout.h"
#include "BoundedWait.h"
#include "ManualClock.h"
#include "ThreadStates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// An operation that moves the test clock on by a given time, then waits for a release or for the
// request to stop; it counts its deletions.
class ClockedOperation : public AFunctionWithTimeout {
 public:
  ClockedOperation(ManualClock& clock, double seconds, std::atomic<bool>& release, std::atomic<int>& deleted)
      : clock(clock), seconds(seconds), release(release), deleted(deleted) {}
  ~ClockedOperation() override { ++deleted; }

  std::atomic<bool> sawStop{false};
  std::atomic<bool> finished{false};

 protected:
  void execute() override {
    clock.advanceSecs(seconds);
    while (!release) {
      if (stopRequested()) {
        sawStop = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    finished = true;
  }

 private:
  ManualClock& clock;
  double seconds;
  std::atomic<bool>& release;
  std::atomic<int>& deleted;
};

TEST(FunctionWithTimeout, FinishesWithinTheLimit) {
  ManualClock clock;
  std::atomic<bool> release{true};
  std::atomic<int> deleted{0};
  {
    ClockedOperation operation(clock, 0.5, release, deleted);
    EXPECT_TRUE(operation.executeWithTimeout(1.0, false));
    EXPECT_TRUE(operation.finished);
    // A second run of the same object works the same way.
    EXPECT_TRUE(operation.executeWithTimeout(1.0, true));
  }
  EXPECT_EQ(deleted, 1);
}

TEST(FunctionWithTimeout, OverrunIsStoppedAndJoined) {
  ManualClock clock;
  std::atomic<bool> release{false};
  std::atomic<int> deleted{0};
  ClockedOperation operation(clock, 2.0, release, deleted);
  EXPECT_FALSE(operation.executeWithTimeout(1.0, false));
  // The thread has ended before the call returned.
  EXPECT_TRUE(operation.sawStop);
  EXPECT_FALSE(operation.finished);
}

TEST(FunctionWithTimeout, OverrunKeptRunningDeletesItselfWhenDone) {
  ManualClock clock;
  std::atomic<bool> release{false};
  std::atomic<int> deleted{0};
  auto* operation = new ClockedOperation(clock, 2.0, release, deleted);
  EXPECT_FALSE(operation->executeWithTimeout(1.0, true));
  EXPECT_EQ(deleted, 0);
  release = true;
  EXPECT_TRUE(boundedwait::waitUntil([&] { return deleted == 1; }));
}

// The caller sleeps until the operation ends or its limit is due, not on a shorter timer, and
// returns as soon as the operation ends.
TEST(FunctionWithTimeout, TheCallerSleepsUntilTheOperationEnds) {
  ManualClock clock;
  std::atomic<bool> release{false};
  std::atomic<int> deleted{0};
  ClockedOperation operation(clock, 0.0, release, deleted);
  const pid_t caller = threadstates::currentThreadId();
  std::atomic<bool> sawSleep{false};
  std::thread releaser([&] {
    sawSleep = threadstates::waitUntilAsleepLongerThan(caller, 50000);
    release = true;
  });
  EXPECT_TRUE(operation.executeWithTimeout(60.0, false));
  releaser.join();
  EXPECT_TRUE(sawSleep);
  EXPECT_TRUE(operation.finished);
}

}  // namespace
