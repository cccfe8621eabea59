/*
 * Drives a pool's whole life with real threads: growth on demand, reuse, idling and destruction
 * with and without a job in progress, then createThread on its own. Jobs stop at a gate that the
 * test opens, so that a test decides when a worker is busy and when it comes back. Effects on
 * other threads are awaited with waitUntil, and threads that should stay or end are found by
 * comparing the process's thread count with one taken at the start.
 */
#include "PooledThread.h"
#include "Thread.h"
#include "ThreadPool.h"
#include "ThreadTestHelpers.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <pthread.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>

using threadtest::Gate;
using threadtest::threadCount;
using threadtest::waitUntil;

namespace {

// A job that records the thread it ran on, waits at its gate and counts itself finished.
struct GatedJob {
  Gate gate;
  std::atomic<bool> started{false};
  std::atomic<bool> finished{false};
  pthread_t thread{};

  static void* run(void* self) {
    GatedJob* job = static_cast<GatedJob*>(self);
    // Written before started is set: a test that has seen started as true can read the handle
    // without a data race.
    job->thread = pthread_self();
    job->started = true;
    job->gate.pass();
    job->finished = true;
    return nullptr;
  }
};

void* returnArgument(void* argument) { return argument; }

// How often each thread of this process has gone to sleep, by its thread id.
std::map<std::string, long> voluntarySwitches() {
  std::map<std::string, long> switches;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return switches;
  while (const dirent* task = readdir(tasks)) {
    // Skips the entries "." and "..", which are no thread ids.
    if (task->d_name[0] == '.') continue;
    std::ifstream status(std::string("/proc/self/task/") + task->d_name + "/status");
    for (std::string line; std::getline(status, line);) {
      // Matching at position 0 keeps out the line "nonvoluntary_ctxt_switches:". The label is 24
      // characters long, so the number is read from there, and std::stol skips the white space
      // before it. A thread that ended after readdir gives no lines and so no entry.
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) switches[task->d_name] = std::stol(line.substr(24));
    }
  }
  closedir(tasks);
  return switches;
}

}  // namespace

TEST(ThreadPool, EmptyPoolGrowsOnDemand) {
  const int before = threadtest::settledThreadCount();
  ThreadPool pool(0);
  EXPECT_FALSE(pool.hasIdleThreads());
  EXPECT_FALSE(pool.hasRunningThreads());
  EXPECT_EQ(threadCount(), before);

  GatedJob job;
  ASSERT_NE(pool.startThreadedFunction(&GatedJob::run, &job), nullptr);
  EXPECT_TRUE(pool.hasRunningThreads());
  // The closed gate keeps the sole worker busy, so this cannot race with the end of the job.
  EXPECT_FALSE(pool.hasIdleThreads());
  ASSERT_TRUE(waitUntil([&] { return job.started.load(); }));
  job.gate.open = true;
  ASSERT_TRUE(waitUntil([&] { return !pool.hasRunningThreads(); }));
  EXPECT_TRUE(job.finished);
  EXPECT_TRUE(pool.hasIdleThreads());
  EXPECT_EQ(threadCount(), before + 1);
}

TEST(ThreadPool, ConcurrentJobsGetThreadsOfTheirOwn) {
  const int before = threadtest::settledThreadCount();
  ThreadPool pool(1);
  GatedJob jobs[3];
  // A worker handed out twice would leave fewer than three entries. A null would count as an
  // entry, hence the separate check for it.
  std::set<PooledThread*> workers;
  for (GatedJob& job : jobs) workers.insert(pool.startThreadedFunction(&GatedJob::run, &job));
  EXPECT_EQ(workers.size(), 3u);
  EXPECT_EQ(workers.count(nullptr), 0u);
  ASSERT_TRUE(waitUntil([&] { return jobs[0].started && jobs[1].started && jobs[2].started; }));
  EXPECT_FALSE(pthread_equal(jobs[0].thread, jobs[1].thread));
  EXPECT_FALSE(pthread_equal(jobs[1].thread, jobs[2].thread));
  EXPECT_FALSE(pthread_equal(jobs[0].thread, jobs[2].thread));
  for (GatedJob& job : jobs) job.gate.open = true;
  ASSERT_TRUE(waitUntil([&] { return !pool.hasRunningThreads(); }));
  EXPECT_EQ(threadCount(), before + 3);  // the pool keeps all three
}

TEST(ThreadPool, MostRecentlyReturnedThreadIsReusedFirst) {
  ThreadPool pool(0);
  GatedJob first, second;
  PooledThread* a = pool.startThreadedFunction(&GatedJob::run, &first);
  PooledThread* b = pool.startThreadedFunction(&GatedJob::run, &second);
  ASSERT_NE(a, b);
  first.gate.open = true;
  // The second job is still held at its gate, so the idle thread must be a. Releasing b afterwards
  // makes it the one returned last.
  ASSERT_TRUE(waitUntil([&] { return pool.hasIdleThreads(); }));
  second.gate.open = true;
  ASSERT_TRUE(waitUntil([&] { return !pool.hasRunningThreads(); }));

  GatedJob third;
  third.gate.open = true;
  EXPECT_EQ(pool.startThreadedFunction(&GatedJob::run, &third), b);
  ASSERT_TRUE(waitUntil([&] { return third.finished.load(); }));
  EXPECT_TRUE(pthread_equal(third.thread, second.thread));
}

// An idle worker sleeps until it is given a job: polling would wake it about a thousand times a
// second.
TEST(ThreadPool, IdleThreadsDoNotWakeUp) {
  ThreadPool pool(1);
  // Lets the worker settle first, so that sleeps during its start do not count.
  ASSERT_TRUE(waitUntil([&] { return pool.hasIdleThreads(); }));
  const std::map<std::string, long> before = voluntarySwitches();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (const auto& [thread, switches] : voluntarySwitches()) {
    const auto earlier = before.find(thread);
    if (earlier == before.end()) continue;
    // Polling a thousand times a second would add about 200 sleeps in these 200 ms, far above the
    // limit, while a few stray ones are tolerated. The test's own thread is measured too.
    EXPECT_LT(switches - earlier->second, 20) << "thread " << thread;
  }
  GatedJob job;
  job.gate.open = true;
  ASSERT_NE(pool.startThreadedFunction(&GatedJob::run, &job), nullptr);
  EXPECT_TRUE(waitUntil([&] { return job.finished.load(); }));
}

TEST(ThreadPool, DestructionEndsIdleThreads) {
  const int before = threadtest::settledThreadCount();
  {
    ThreadPool pool(4);
    ASSERT_TRUE(waitUntil([&] { return threadCount() == before + 4; }));
  }
  EXPECT_TRUE(waitUntil([&] { return threadCount() == before; }, 1.0));
}

// The job completes after the pool is gone, and its thread then ends without touching the pool
// (AddressSanitizer would report any access to the freed pool).
TEST(ThreadPool, JobRunningDuringDestructionCompletes) {
  const int before = threadtest::settledThreadCount();
  // Declared outside the pool's scope because the worker goes on using the job after the pool is
  // gone.
  GatedJob job;
  {
    ThreadPool pool(1);
    ASSERT_NE(pool.startThreadedFunction(&GatedJob::run, &job), nullptr);
    ASSERT_TRUE(waitUntil([&] { return job.started.load(); }));
  }
  // Opened only after the destructor has returned, which shows that destruction does not wait for
  // a job in progress.
  job.gate.open = true;
  EXPECT_TRUE(waitUntil([&] { return job.finished.load(); }));
  EXPECT_TRUE(waitUntil([&] { return threadCount() == before; }));
}

// Jobs that end at about the moment the pool is destroyed.
TEST(ThreadPool, JobsEndingDuringDestructionAreSafe) {
  const int before = threadtest::settledThreadCount();
  for (int round = 0; round < 100; ++round) {
    ThreadPool pool(0);
    pool.startThreadedFunction(&returnArgument, nullptr);
    // Delays the destruction by a growing number of calls, from none in round 0 to 4950 in round
    // 99, to shift it across the moment the job ends.
    for (int spin = 0; spin < round * 50; ++spin) pool.hasRunningThreads();
  }
  EXPECT_TRUE(waitUntil([&] { return threadCount() == before; }));
}

TEST(Thread, CreateJoinableAndDetachedThreads) {
  int value = 42;
  unsigned long handle = 0;
  ASSERT_TRUE(createThread(handle, &returnArgument, &value, true, -1));
  void* result = nullptr;
  // The join hands over what the thread function returned, here the address of value, and releases
  // the thread.
  ASSERT_EQ(pthread_join(static_cast<pthread_t>(handle), &result), 0);
  EXPECT_EQ(result, &value);

  ASSERT_TRUE(createThread(handle, &returnArgument, &value, true, 1 << 20));
  ASSERT_EQ(pthread_join(static_cast<pthread_t>(handle), &result), 0);

  const int before = threadtest::settledThreadCount();
  GatedJob job;
  ASSERT_TRUE(createThread(handle, &GatedJob::run, &job, false, -1));
  job.gate.open = true;
  // A detached thread cannot be joined, so its end shows only in the thread count. Waiting for it
  // also keeps job alive on this stack for as long as the thread uses it.
  EXPECT_TRUE(waitUntil([&] { return job.finished && threadCount() == before; }));
}
