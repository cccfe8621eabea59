#include "WakeSignal.h"

#include "diagnostics.h"
#include "timing.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

struct WakeSignalRegistry {
  std::mutex lock;
  std::vector<WakeSignal*> signals;
};

// Never destroyed: a signal of a static object may go after the registry would.
WakeSignalRegistry& wakeSignalRegistry() {
  static auto* registry = new WakeSignalRegistry;
  return *registry;
}

}  // namespace

WakeSignal::WakeSignal() : file(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (file < 0) diagErrno("WakeSignal: eventfd");
  WakeSignalRegistry& registry = wakeSignalRegistry();
  std::lock_guard<std::mutex> lock(registry.lock);
  registry.signals.push_back(this);
}

WakeSignal::~WakeSignal() {
  {
    WakeSignalRegistry& registry = wakeSignalRegistry();
    std::lock_guard<std::mutex> lock(registry.lock);
    registry.signals.erase(std::remove(registry.signals.begin(), registry.signals.end(), this),
                           registry.signals.end());
  }
  if (file >= 0) close(file);
}

void WakeSignal::signalAll() {
  WakeSignalRegistry& registry = wakeSignalRegistry();
  std::lock_guard<std::mutex> lock(registry.lock);
  for (WakeSignal* signal : registry.signals) signal->signal();
}

void WakeSignal::signal() {
  if (file < 0 || pending.exchange(true)) return;
  const uint64_t one = 1;
  // EAGAIN: the count is full, so the handle is readable anyway.
  while (write(file, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

// The handle is emptied before the flag is taken: a signal in between finds the flag still set and
// writes nothing, and what it signalled is seen by the caller, who looks after the clear (the
// exchange takes the flag with what was written before it).
void WakeSignal::clear() {
  if (file < 0) return;
  uint64_t count = 0;
  while (read(file, &count, sizeof count) < 0 && errno == EINTR) {
  }
  pending.exchange(false);
}

bool WakeSignal::waitFor(const std::function<bool()>& done, double dueSecs) {
  for (;;) {
    if (done()) return true;
    const double left = dueSecs - getSecs();
    if (left <= 0) return done();
    pollfd entry{file, POLLIN, 0};
    poll(&entry, 1, pollMilliseconds(left));
    clear();
  }
}
