#include "RadioReaderThread.h"

#include <chrono>

namespace {
// How long a stop waits for the reader before it cancels again while the radio refused the cancel:
// one that comes before the radio started streaming is not taken.
constexpr std::chrono::milliseconds kReaderCancelRepeat{200};
}  // namespace

void RadioReaderThread::start(void* context, ISoftwareDefinedRadio::ReadCallback callback) {
  stop();
  {
    std::lock_guard<std::mutex> lock(mutex);
    done = false;
  }
  reader = std::thread([this, context, callback] {
    radio->readBlocking(radioNumber, context, callback);
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    ended.notify_all();
  });
}

void RadioReaderThread::stop() {
  if (!reader.joinable()) return;
  const auto isDone = [this] { return done; };
  while (!radio->cancelReadBlocking(radioNumber)) {
    std::unique_lock<std::mutex> lock(mutex);
    if (ended.wait_for(lock, kReaderCancelRepeat, isDone)) break;
  }
  {
    // A cancel taken ends the stream: its end is waited for without a timer.
    std::unique_lock<std::mutex> lock(mutex);
    ended.wait(lock, isDone);
  }
  reader.join();
}
