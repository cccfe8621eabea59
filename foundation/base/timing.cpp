#include "timing.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <unistd.h>

namespace {

void readSystemClock(timespec& ts) { clock_gettime(CLOCK_MONOTONIC, &ts); }

std::atomic<timebase::ClockReader> clockReader{&readSystemClock};

uint64_t readStartSeconds() {
  timespec ts;
  readSystemClock(ts);
  return static_cast<uint64_t>(ts.tv_sec);
}

// Taken on first use and forced before main below, so start-up code of other files that reads the
// clock before this file's initialiser has run still counts from the same start second.
uint64_t offSeconds() {
  static const uint64_t seconds = readStartSeconds();
  return seconds;
}
[[maybe_unused]] const uint64_t offSecondsAtStart = offSeconds();

timespec now() {
  timespec ts;
  clockReader.load()(ts);
  return ts;
}

uint64_t secondsSinceStart(const timespec& ts) { return static_cast<uint64_t>(ts.tv_sec) - offSeconds(); }

}  // namespace

double getSecs() {
  const timespec ts = now();
  return static_cast<double>(secondsSinceStart(ts)) + static_cast<double>(ts.tv_nsec) / 1e9;
}

uint64_t getMilliSecs() {
  const timespec ts = now();
  return secondsSinceStart(ts) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

uint64_t getMicroSecs() {
  const timespec ts = now();
  return secondsSinceStart(ts) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

int64_t getEpochSecs() { return static_cast<int64_t>(time(nullptr)); }

uint32_t msToNextEpochSecond() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return 1000u - static_cast<uint32_t>(ts.tv_nsec / 1000000);
}

void delay(unsigned int ms) {
  // The product is taken in 32 bits on purpose: long delays wrap as they always have.
  const unsigned int us = ms * 1000u;
  usleep(us);
}

void delayMicroseconds(unsigned int us) { usleep(us); }

int pollMilliseconds(double seconds) {
  if (!(seconds > 0.0)) return 0;
  return static_cast<int>(std::min(std::ceil(seconds * 1000.0), static_cast<double>(INT_MAX)));
}

double blink() {
  const uint64_t d = (getMilliSecs() / 5) % 360;
  // 3.14/180 rather than pi/180: the pulse shape callers were tuned with.
  return std::fabs(std::sin(static_cast<double>(d) * 0.017444444444444446));
}

namespace timebase {

void setClockReader(ClockReader reader) { clockReader.store(reader ? reader : &readSystemClock); }

uint64_t startSeconds() { return offSeconds(); }

}  // namespace timebase
