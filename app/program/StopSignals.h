#ifndef VANTREL_STOPSIGNALS_H
#define VANTREL_STOPSIGNALS_H

#include <functional>
#include <thread>

// Ctrl+C, kill and a closed terminal (SIGINT, SIGTERM, SIGHUP) end the program the way closing its
// window does, wherever it is: in the main loop or in a screen of the start (storage chooser,
// welcome page, profile chooser), whose loops all end when the window closes. The handler only
// notes the signal and wakes a thread of its own, which asks the window to close; a second such
// signal ends the program at once. A signal the starting shell ignores (as for a background job)
// stays ignored.
class StopSignals {
 public:
  // Installs the handlers; closeWindow runs on the waiting thread at the first signal.
  explicit StopSignals(std::function<void()> closeWindow);
  // Ends the waiting thread; a later signal is only noted.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the program to end; 0 while none did.
  static int received();

 private:
  std::thread waiting;
};

#endif
