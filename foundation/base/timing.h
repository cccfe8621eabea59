#ifndef VANTREL_TIMING_H
#define VANTREL_TIMING_H

#include <cstdint>
#include <ctime>

// Monotonic time counted from the start of the second in which the program started.
double getSecs();
uint64_t getMilliSecs();
uint64_t getMicroSecs();
// Wall-clock seconds since 1970-01-01 00:00 UTC.
int64_t getEpochSecs();
// Milliseconds, 1 to 1000, until the wall clock's next whole second: when a clock read from it
// shows the next time.
uint32_t msToNextEpochSecond();

void delay(unsigned int ms);
// The time limit of a poll that must not end before the given seconds have passed: rounded up,
// 0 when none are left, at most what the call takes.
int pollMilliseconds(double seconds);
void delayMicroseconds(unsigned int us);

// Pulsing factor in [0, 1], two pulses every 1.8 s, in step for every caller.
double blink();

namespace timebase {

// Reads the monotonic clock into the given timespec.
using ClockReader = void (*)(timespec&);

// Replaces the monotonic clock reading (nullptr restores the system clock).
// This is the seam through which tests drive time without sleeping.
void setClockReader(ClockReader reader);

// The whole seconds of the monotonic clock at program start.
uint64_t startSeconds();

}  // namespace timebase

#endif
