#include "RadioReaderThread.h"

#include <chrono>

namespace {
// How long a stop waits for the reader before it cancels again: a cancel that came before the
// radio started streaming is not seen by it.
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
  radio->cancelReadBlocking(radioNumber);
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!ended.wait_for(lock, kReaderCancelRepeat, [this] { return done; })) radio->cancelReadBlocking(radioNumber);
  }
  reader.join();
}
