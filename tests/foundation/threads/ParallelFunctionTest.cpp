#include "DiagnosticsCapture.h"
#include "AParallelFunction.h"
#include "LambdaParallelFunction.h"
#include "ThreadPool.h"
#include "ThreadStates.h"
#include "ThreadTestHelpers.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

using threadtest::Gate;
using threadtest::waitUntil;

namespace {

// A value that counts its living instances, so that tests see who frees arguments and results.
struct Number : AParallelFunction::IValue {
  explicit Number(int v, std::shared_ptr<Gate> g = nullptr) : value(v), gate(std::move(g)) { ++alive; }
  ~Number() override { --alive; }
  int value;
  std::shared_ptr<Gate> gate;  // the job waits here when set
  static std::atomic<int> alive;
};
std::atomic<int> Number::alive{0};

// Squares its argument, after waiting at the argument's gate. Works only on the argument.
class Square : public AParallelFunction {
 public:
  explicit Square(double timeout = 2.0) : AParallelFunction(timeout) {}
  IValue* actualFunction(IValue* argument) override {
    const Number* number = static_cast<Number*>(argument);
    if (number->gate) number->gate->pass();
    return new Number(number->value * number->value);
  }
};

int valueOf(AParallelFunction::IValue* value) { return value ? static_cast<Number*>(value)->value : -1; }

class ParallelFunction : public ::testing::Test {
 protected:
  void TearDown() override {
    // Abandoned jobs free their values on their own threads; none may be left behind.
    EXPECT_TRUE(waitUntil([] { return Number::alive == 0; }));
  }
  ThreadPool pool{1};
};

}  // namespace

TEST_F(ParallelFunction, ComputesOnThePoolOrOnAThreadOfItsOwn) {
  for (ThreadPool* where : {static_cast<ThreadPool*>(nullptr), &pool}) {
    Square square;
    EXPECT_TRUE(square.isFinished());
    EXPECT_EQ(square.getResult(), nullptr);
    ASSERT_TRUE(square.execute(where, new Number(7)));
    EXPECT_EQ(valueOf(square.waitForFinish(2.0)), 49);
    EXPECT_TRUE(square.isFinished());
    ASSERT_TRUE(square.execute(where, new Number(3)));
    EXPECT_EQ(valueOf(square.waitForFinish(2.0)), 9);
    EXPECT_EQ(valueOf(square.getResult()), 9);
  }
}

// A loop that sleeps for want of input learns of a finished job at once: a download answered while
// the pilot does not touch the screen shows without waiting for the next touch.
TEST_F(ParallelFunction, AFinishedJobWakesAnIdleLoop) {
  int files[2];
  ASSERT_EQ(pipe2(files, O_NONBLOCK), 0);
  setLoopInput(files[0], [] { return false; });
  takeRedrawRequest();
  sleepWhileNothingToDo(0);  // forgets earlier wake-ups
  Square square;
  ASSERT_TRUE(square.execute(&pool, new Number(2)));
  ASSERT_NE(square.waitForFinish(2.0), nullptr);
  const auto start = std::chrono::steady_clock::now();
  sleepWhileNothingToDo(3000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  setLoopInput(-1, nullptr);
  close(files[0]);
  close(files[1]);
}

TEST_F(ParallelFunction, ExecuteWhileRunningRefusesAndDeletesTheArgument) {
  Square square;
  auto gate = std::make_shared<Gate>();
  ASSERT_TRUE(square.execute(&pool, new Number(5, gate)));
  const int before = Number::alive;
  EXPECT_FALSE(square.execute(&pool, new Number(6)));
  EXPECT_EQ(Number::alive, before);
  EXPECT_FALSE(square.isFinished());
  gate->open = true;
  EXPECT_EQ(valueOf(square.waitForFinish(2.0)), 25);
}

// The wait for a result sleeps until the job ends or the wait's limit is due, not on a shorter timer,
// and returns as soon as the job ends.
TEST_F(ParallelFunction, TheWaitSleepsUntilTheJobEnds) {
  Square square;
  auto gate = std::make_shared<Gate>();
  ASSERT_TRUE(square.execute(&pool, new Number(6, gate)));
  const pid_t caller = threadstates::currentThreadId();
  std::atomic<bool> sawSleep{false};
  std::thread opener([&] {
    sawSleep = threadstates::waitUntilAsleepLongerThan(caller, 50000);
    gate->open = true;
  });
  EXPECT_EQ(valueOf(square.waitForFinish(60.0)), 36);
  opener.join();
  EXPECT_TRUE(sawSleep);
}

TEST_F(ParallelFunction, WaitGivesUpWithoutStoppingTheJob) {
  Square square;
  auto gate = std::make_shared<Gate>();
  ASSERT_TRUE(square.execute(nullptr, new Number(4, gate)));
  DiagnosticsCapture captured;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(square.waitForFinish(0.05), nullptr);
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.05);
  EXPECT_EQ(captured.take(), "timoutOccured in parallel function.\n");
  gate->open = true;
  ASSERT_TRUE(waitUntil([&] { return square.isFinished(); }));
  EXPECT_EQ(valueOf(square.getResult()), 16);
}

// Destroyed while its job still runs, the function returns after its time-out; the job frees its
// argument and result when it ends. (The function object is gone by then: a job that touched it
// would be a use after its scope.)
TEST_F(ParallelFunction, AbandonedJobCleansUpAfterItself) {
  for (ThreadPool* where : {static_cast<ThreadPool*>(nullptr), &pool}) {
    auto gate = std::make_shared<Gate>();
    DiagnosticsCapture captured;
    {
      Square square(0.05);
      ASSERT_TRUE(square.execute(where, new Number(2, gate)));
      ASSERT_TRUE(waitUntil([&] { return gate->arrived == 1; }));  // running, not just started
    }
    EXPECT_EQ(captured.take(), "timoutOccured in parallel function.\n");
    EXPECT_GT(Number::alive, 0);
    gate->open = true;
    EXPECT_TRUE(waitUntil([] { return Number::alive == 0; }));
  }
}

TEST_F(ParallelFunction, LambdaThatFinishesInTime) {
  for (ThreadPool* where : {static_cast<ThreadPool*>(nullptr), &pool}) {
    std::atomic<int> calls{0};
    DiagnosticsCapture captured;
    EXPECT_TRUE(executeLambdaWithTimeout(1.0, [&calls] { ++calls; }, where));
    EXPECT_TRUE(executeLambdaWithTimeout(1.0, std::function<void()>(), where));  // runs as doing nothing
    EXPECT_EQ(captured.take(), "");
    EXPECT_EQ(calls, 1);
  }
}

// A late callable goes on running after the caller gave up; it owns what it captured, and the
// state it lives in is freed when it ends.
TEST_F(ParallelFunction, LateLambdaKeepsWhatItOwns) {
  for (ThreadPool* where : {static_cast<ThreadPool*>(nullptr), &pool}) {
    auto gate = std::make_shared<Gate>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<std::atomic<bool>> watch = done;
    DiagnosticsCapture captured;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(executeLambdaWithTimeout(
        0.05,
        [gate, done] {
          gate->pass();
          *done = true;
        },
        where));
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.05);
    EXPECT_EQ(captured.take(),
              "timoutOccured in parallel function.\ntimoutOccured in parallel function.\n");
    done.reset();
    EXPECT_FALSE(watch.expired());
    gate->open = true;
    EXPECT_TRUE(waitUntil([&] { return watch.expired(); }));
  }
}

namespace {

// Counts the calls into it. The test can reach its shared state.
class Probe : public AParallelFunction {
 public:
  Probe() : AParallelFunction(2.0) {}
  IValue* actualFunction(IValue* argument) override {
    ++calls;
    return new Number(static_cast<Number*>(argument)->value);
  }
  FunctionParams& shared() { return *params; }

  static std::atomic<int> calls;
};
std::atomic<int> Probe::calls{0};

// A pool whose job waits at a gate on its thread before it begins, so that a test can act while
// a job is started but has not yet begun. One job at a time.
class HeldPool : public ThreadPool {
 public:
  HeldPool() : ThreadPool(1) {}
  PooledThread* startThreadedFunction(void* (*function)(void*), void* argument) override {
    heldFunction = function;
    heldArgument = argument;
    return ThreadPool::startThreadedFunction(&runWhenOpen, this);
  }
  Gate gate;

 private:
  static void* runWhenOpen(void* self) {
    HeldPool* pool = static_cast<HeldPool*>(self);
    pool->gate.pass();
    return pool->heldFunction(pool->heldArgument);
  }
  void* (*heldFunction)(void*) = nullptr;
  void* heldArgument = nullptr;
};

}  // namespace

// A job that has not called into its function when the function is destroyed never does: the
// pool holds the job back until the destruction (on another thread) has withdrawn the object.
// The test holds the shared state meanwhile, as a job or caller may: the withdrawal needs none of it.
TEST_F(ParallelFunction, PendingJobNeverCallsIntoItsDestroyedFunction) {
  Probe::calls = 0;
  HeldPool held;
  auto* probe = new Probe();
  Probe::FunctionParams& shared = probe->shared();
  ASSERT_TRUE(probe->execute(&held, new Number(1)));
  ASSERT_TRUE(waitUntil([&] { return held.gate.arrived == 1; }));  // on its thread, not yet begun
  std::unique_lock<std::mutex> hold(shared.mutex);
  std::thread destroyer([probe] { delete probe; });
  EXPECT_TRUE(waitUntil([&] { return shared.function == nullptr; }));
  hold.unlock();
  held.gate.open = true;
  destroyer.join();
  EXPECT_TRUE(waitUntil([] { return Number::alive == 0; }));  // the job has ended
  EXPECT_EQ(Probe::calls, 0);
}
