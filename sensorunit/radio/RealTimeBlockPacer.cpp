/*
 * Releases numbered blocks at their due times until cancelled; restart lifts the cancel, and block
 * 0 sets the time base anew.
 */
#include "RealTimeBlockPacer.h"

#include "timing.h"

#include <chrono>

bool RealTimeBlockPacer::waitForBlock(unsigned index) {
  std::unique_lock<std::mutex> lock(mutex);
  if (index == 0) start = getSecs();
  // Counted from the start, so late wakes do not add up: at 0.5 seconds a block, block 4 is due at
  // start + 2.
  const double due = start + index * blockSeconds;
  for (double now = getSecs(); !cancelled && now < due; now = getSecs()) {
    woken.wait_for(lock, std::chrono::duration<double>(due - now));
  }
  return !cancelled;
}

void RealTimeBlockPacer::cancel() {
  std::lock_guard<std::mutex> lock(mutex);
  cancelled = true;
  woken.notify_all();
}

void RealTimeBlockPacer::restart() {
  std::lock_guard<std::mutex> lock(mutex);
  cancelled = false;
}
