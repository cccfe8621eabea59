#include "ManualClock.h"

#include "WakeSignal.h"
#include "timing.h"

#include <atomic>
#include <cmath>

namespace {

// Nanoseconds since the start second; atomic because worker threads read the clock too.
std::atomic<uint64_t> manualNanos{0};

void readManualClock(timespec& ts) {
  const uint64_t ns = manualNanos.load();
  ts.tv_sec = static_cast<time_t>(timebase::startSeconds() + ns / 1000000000ull);
  ts.tv_nsec = static_cast<long>(ns % 1000000000ull);
}

uint64_t toNanos(double seconds) { return static_cast<uint64_t>(std::llround(seconds * 1e9)); }

}  // namespace

ManualClock::ManualClock(double secondsSinceStart) {
  setSecs(secondsSinceStart);
  timebase::setClockReader(&readManualClock);
}

ManualClock::~ManualClock() { timebase::setClockReader(nullptr); }

// Each move wakes the threads that sleep until a time read from the clock: they read it again.
void ManualClock::set(uint64_t seconds, uint64_t nanoseconds) {
  manualNanos = seconds * 1000000000ull + nanoseconds;
  WakeSignal::signalAll();
}

void ManualClock::setSecs(double seconds) {
  manualNanos = toNanos(seconds);
  WakeSignal::signalAll();
}

void ManualClock::advanceMs(uint64_t ms) {
  manualNanos += ms * 1000000ull;
  WakeSignal::signalAll();
}

void ManualClock::advanceSecs(double seconds) {
  manualNanos += toNanos(seconds);
  WakeSignal::signalAll();
}

double ManualClock::secs() const { return manualNanos.load() / 1e9; }
