#include "AFunctionWithTimeout.h"

#include "timing.h"

AFunctionWithTimeout::~AFunctionWithTimeout() {
  // A self-deleting object is deleted by its own thread, which cannot join itself.
  if (worker.joinable()) worker.detach();
}

bool AFunctionWithTimeout::executeWithTimeout(double limitSeconds, bool keepRunning) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    running = true;
    deleteWhenDone = false;
    stop = false;
  }
  const double start = getSecs();
  worker = std::thread(&AFunctionWithTimeout::runOperation, this);
  while (isRunning()) {
    if (getSecs() - start < limitSeconds) {
      delay(10);
      continue;
    }
    if (keepRunning) {
      std::lock_guard<std::mutex> lock(mutex);
      deleteWhenDone = running;
      if (!running) break;
      worker.detach();
      return false;
    }
    // Stopping a thread from outside would leave its locks and memory in any state, so the
    // operation is asked to end and waited for.
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    worker.join();
    return false;
  }
  worker.join();
  return true;
}

bool AFunctionWithTimeout::stopRequested() {
  std::lock_guard<std::mutex> lock(mutex);
  return stop;
}

void AFunctionWithTimeout::runOperation() {
  execute();
  bool deleteThis = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    running = false;
    deleteThis = deleteWhenDone;
  }
  if (deleteThis) delete this;
}

bool AFunctionWithTimeout::isRunning() {
  std::lock_guard<std::mutex> lock(mutex);
  return running;
}
