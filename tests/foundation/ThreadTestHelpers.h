#ifndef VANTREL_TEST_THREADTESTHELPERS_H
#define VANTREL_TEST_THREADTESTHELPERS_H

// Bounded waiting and thread counting for tests of the thread facilities.

#include "BoundedWait.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace threadtest {

using boundedwait::waitUntil;

// How often the threads of this process gave up the processor while the calling thread slept for
// the window: a thread that polls on a timer wakes every few milliseconds, one that waits on a
// condition or a socket not at all. The calling thread's own sleep counts once.
inline long wakeUpsWhileSleeping(std::chrono::milliseconds window) {
  rusage before{};
  rusage after{};
  getrusage(RUSAGE_SELF, &before);
  std::this_thread::sleep_for(window);
  getrusage(RUSAGE_SELF, &after);
  return after.ru_nvcsw - before.ru_nvcsw;
}

// Threads of this process.
inline int threadCount() {
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return -1;
  int count = 0;
  while (const dirent* entry = readdir(tasks))
    if (entry->d_name[0] != '.') ++count;
  closedir(tasks);
  return count;
}

// The thread count once it has stopped changing for 20 ms (threads of earlier tests may still be
// ending). A first thread is started and joined beforehand, since sanitizer runtimes start helper
// threads of their own when the program creates its first thread.
inline int settledThreadCount() {
  static const bool warmedUp = [] {
    std::thread([] {}).join();
    return true;
  }();
  (void)warmedUp;
  int count = threadCount();
  for (int stable = 0, round = 0; stable < 20 && round < 2000; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int now = threadCount();
    stable = now == count ? stable + 1 : 0;
    count = now;
  }
  return count;
}

// A barrier that jobs wait at until the test opens it; the test can see that a job has arrived.
struct Gate {
  std::atomic<bool> open{false};
  std::atomic<int> arrived{0};
  void pass() {
    ++arrived;
    while (!open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

}  // namespace threadtest

#endif
