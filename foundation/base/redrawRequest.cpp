#include "redrawRequest.h"

#include "timing.h"

#include <atomic>
#include <limits>

namespace {

constexpr uint64_t noneDue = std::numeric_limits<uint64_t>::max();

// Set at start: the first pass of the first loop draws.
std::atomic<bool> redrawRequested{true};
std::atomic<uint64_t> earliestDueMs{noneDue};

}  // namespace

void requestRedraw() { redrawRequested.store(true); }

void requestRedrawAt(uint64_t dueMs) {
  uint64_t due = earliestDueMs.load();
  while (dueMs < due && !earliestDueMs.compare_exchange_weak(due, dueMs)) {
  }
}

bool takeRedrawRequest() {
  bool taken = redrawRequested.exchange(false);
  uint64_t due = earliestDueMs.load();
  if (due != noneDue && getMilliSecs() >= due && earliestDueMs.compare_exchange_strong(due, noneDue)) taken = true;
  return taken;
}
