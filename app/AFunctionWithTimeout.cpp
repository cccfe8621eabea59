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
  const double due = getSecs() + limitSeconds;
  worker = std::thread(&AFunctionWithTimeout::runOperation, this);
  if (!ended.waitFor([this] { return !isRunning(); }, due)) return giveUp(keepRunning);
  worker.join();
  return true;
}

// Past the limit. Stopping a thread from outside would leave its locks and memory in any state, so
// the operation is asked to end and waited for, or left to run and to delete the object.
bool AFunctionWithTimeout::giveUp(bool keepRunning) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!keepRunning) {
      stop = true;
    } else if (running) {
      deleteWhenDone = true;
      worker.detach();
      return false;
    }
  }
  worker.join();
  // Kept running, it ended while the limit was handled.
  return keepRunning;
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
    if (!deleteThis) ended.signal();
  }
  if (deleteThis) delete this;
}

bool AFunctionWithTimeout::isRunning() {
  std::lock_guard<std::mutex> lock(mutex);
  return running;
}
