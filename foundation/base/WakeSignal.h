#ifndef VANTREL_WAKESIGNAL_H
#define VANTREL_WAKESIGNAL_H

// A handle that a thread sleeping in poll() watches, so that another thread can end the sleep: it
// is readable from the first signal until clear(). A signal given before the sleep is not lost.
class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // The handle to poll for POLLIN; -1 when the system gave none (out of handles), in which case
  // only a sleep with a time-out ends.
  int handle() const { return file; }
  // Any thread.
  void signal();
  // Takes the signals given so far.
  void clear();

 private:
  int file;
};

#endif
