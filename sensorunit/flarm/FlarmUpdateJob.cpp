/*
 * Runs the update on a worker thread and passes its outcome to the waiting thread under the mutex.
 */
#include "FlarmUpdateJob.h"

#include <utility>

// The thread is the last member declared, so the mutex, the flags and the interruption exist
// before the worker starts.
FlarmUpdateJob::FlarmUpdateJob(Update update, std::function<void()> interruption_)
    : interruption(std::move(interruption_)),
      thread([this, update = std::move(update)] {
        // Runs without the lock, so waitFor and result are not held up by a long update.
        std::wstring outcome = update([this] { return !cancelled; });
        std::lock_guard<std::mutex> lock(mutex);
        text = std::move(outcome);
        ended = true;
        endedSignal.notify_all();
      }) {}

FlarmUpdateJob::~FlarmUpdateJob() {
  cancel();
  thread.join();
}

void FlarmUpdateJob::cancel() {
  cancelled = true;
  if (interruption) interruption();
}

bool FlarmUpdateJob::waitFor(std::chrono::milliseconds time) {
  std::unique_lock<std::mutex> lock(mutex);
  return endedSignal.wait_for(lock, time, [this] { return ended; });
}

std::wstring FlarmUpdateJob::result() {
  std::lock_guard<std::mutex> lock(mutex);
  return text;
}
