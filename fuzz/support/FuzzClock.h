#ifndef VANTREL_FUZZCLOCK_H
#define VANTREL_FUZZCLOCK_H

#include "timing.h"

#include <atomic>
#include <cstdint>
#include <ctime>

// The time base as the input drives it: while the clock lives, getSecs() and the other clocks show
// the time it was set to, so time-outs (loss of fix, stale records, lost connections) are reached
// without waiting. Worker threads may read it.
class FuzzClock {
 public:
  explicit FuzzClock(double seconds = 100.0) {
    nanos() = static_cast<uint64_t>(seconds * 1e9);
    timebase::setClockReader(&read);
  }
  ~FuzzClock() { timebase::setClockReader(nullptr); }
  FuzzClock(const FuzzClock&) = delete;
  FuzzClock& operator=(const FuzzClock&) = delete;

  void advanceMs(uint64_t ms) { nanos() += ms * 1000000ull; }

 private:
  static std::atomic<uint64_t>& nanos() {
    static std::atomic<uint64_t> shown{0};
    return shown;
  }
  static void read(timespec& ts) {
    const uint64_t ns = nanos().load();
    ts.tv_sec = static_cast<time_t>(timebase::startSeconds() + ns / 1000000000ull);
    ts.tv_nsec = static_cast<long>(ns % 1000000000ull);
  }
};

#endif
