#ifndef VANTREL_TEST_MANUALCLOCK_H
#define VANTREL_TEST_MANUALCLOCK_H

#include <cstdint>

// Drives the time base by hand while it exists; the system clock comes back when it is destroyed.
// Times are given since the start second, the origin of getSecs().
class ManualClock {
 public:
  explicit ManualClock(double secondsSinceStart = 0.0);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void set(uint64_t seconds, uint64_t nanoseconds);
  void setSecs(double seconds);
  void advanceMs(uint64_t ms);
  void advanceSecs(double seconds);
  // The time it shows, in seconds since the start second.
  double secs() const;
};

#endif
