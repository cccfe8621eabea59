#ifndef VANTREL_TEST_BOUNDEDWAIT_H
#define VANTREL_TEST_BOUNDEDWAIT_H

// Waiting for a state that another thread, a loopback peer or the kernel brings about. A wait ends
// as soon as the state is there; its bound only ends a hang, so it is generous: a 2-core machine
// busy with other builds and tests takes many times as long as a quiet one for the same work.

#include <chrono>
#include <functional>
#include <thread>

namespace boundedwait {

// How long a test waits for a state before it calls it a hang.
constexpr double DEADLINE_SECONDS = 60.0;

// Calls `step` (when given) and then looks at `done`, a millisecond apart, until `done` holds or
// the seconds have passed; the last look.
inline bool stepUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      double seconds = DEADLINE_SECONDS) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (step) step();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Looks at `done` a millisecond apart until it holds or the seconds have passed; the last look.
inline bool waitUntil(const std::function<bool()>& done, double seconds = DEADLINE_SECONDS) {
  return stepUntil(nullptr, done, seconds);
}

}  // namespace boundedwait

#endif
