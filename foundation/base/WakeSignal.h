#ifndef VANTREL_WAKESIGNAL_H
#define VANTREL_WAKESIGNAL_H

#include <atomic>
#include <functional>

// A handle that a thread sleeping in poll() watches, so that another thread can end the sleep: it
// is readable from the first signal until clear(). A signal given before the sleep is not lost.
// A thread sleeps on it without a time limit unless a time read from the clock is due; since such
// a time moves when the clock is moved by hand through its seam (timebase::setClockReader), the
// hand that moves it gives every signal (signalAll), and the sleepers read the clock again.
class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // The handle to poll for POLLIN; -1 when the system gave none (out of handles), in which case
  // only a sleep with a time-out ends.
  int handle() const { return file; }
  // Any thread. A signal given while one is pending costs no system call.
  void signal();
  // Takes the signals given so far.
  void clear();
  // Gives every signal that exists: the clock was moved by hand.
  static void signalAll();
  // Sleeps until done() holds (true) or getSecs() reaches dueSecs (false), taking the signals as it
  // wakes. Whoever makes done() hold signals afterwards.
  bool waitFor(const std::function<bool()>& done, double dueSecs);

 private:
  int file;
  // Set from a signal that wrote to the handle until the clear that takes it.
  std::atomic<bool> pending{false};
};

#endif
