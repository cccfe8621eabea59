#ifndef VANTREL_AFUNCTIONWITHTIMEOUT_H
#define VANTREL_AFUNCTIONWITHTIMEOUT_H

#include "WakeSignal.h"

#include <mutex>
#include <thread>

// One operation run on a thread of its own under a time limit. When the limit passes, the caller
// either asks the operation to stop and waits for it (it must look at stopRequested() often), or
// leaves it running; the object then deletes itself when the operation ends, so it must have been
// created with new and the caller must not touch it again.
class AFunctionWithTimeout {
 public:
  AFunctionWithTimeout() = default;
  virtual ~AFunctionWithTimeout();
  AFunctionWithTimeout(const AFunctionWithTimeout&) = delete;
  AFunctionWithTimeout& operator=(const AFunctionWithTimeout&) = delete;

  // True when the operation finished within the limit (with keepRunning: also when it finished
  // while the limit was being handled). One run at a time.
  bool executeWithTimeout(double limitSeconds, bool keepRunning);

 protected:
  virtual void execute() = 0;
  // Set when the caller gave up waiting and wants the operation to end early.
  bool stopRequested();

 private:
  void runOperation();
  bool giveUp(bool keepRunning);
  bool isRunning();

  std::mutex mutex;
  std::thread worker;
  bool running = false;
  bool deleteWhenDone = false;
  bool stop = false;
  // Given when the operation ends.
  WakeSignal ended;
};

#endif
