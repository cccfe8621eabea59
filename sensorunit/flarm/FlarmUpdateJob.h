#ifndef VANTREL_FLARMUPDATEJOB_H
#define VANTREL_FLARMUPDATEJOB_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A FLARM firmware update on a thread of its own, so that the thread that started it stays free to
// draw and to cancel. The update gets a keep-going function that turns false once cancelled, and a
// cancel calls the interruption, which wakes the update's sleep. The destructor cancels and waits
// for the end: every wait of the update is bounded.
class FlarmUpdateJob {
 public:
  using Update = std::function<std::wstring(const std::function<bool()>& keepGoing)>;

  FlarmUpdateJob(Update update, std::function<void()> interruption);
  ~FlarmUpdateJob();
  FlarmUpdateJob(const FlarmUpdateJob&) = delete;
  FlarmUpdateJob& operator=(const FlarmUpdateJob&) = delete;

  // True once the update ended; waits at most the given time for it.
  bool waitFor(std::chrono::milliseconds time);
  void cancel();
  // What to tell the pilot once the update ended: empty after success.
  std::wstring result();

 private:
  std::mutex mutex;
  std::condition_variable endedSignal;
  bool ended = false;
  std::wstring text;
  std::atomic<bool> cancelled{false};
  const std::function<void()> interruption;
  std::thread thread;
};

#endif
