#ifndef VANTREL_TEST_HANDSHAKEPACER_H
#define VANTREL_TEST_HANDSHAKEPACER_H

// Lets a replayed radio hand out one block at a time when the test allows it, and tells the test
// when the block was delivered, so that the test takes each block before the next one comes.

#include "IBlockPacer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

class HandshakePacer : public IBlockPacer {
 public:
  bool waitForBlock(unsigned index) override {
    std::unique_lock<std::mutex> lock(mutex);
    asked = index + 1;
    changed.notify_all();
    changed.wait(lock, [&] { return cancelled || index < allowed; });
    return !cancelled;
  }
  void cancel() override {
    std::lock_guard<std::mutex> lock(mutex);
    cancelled = true;
    changed.notify_all();
  }
  void restart() override {
    std::lock_guard<std::mutex> lock(mutex);
    cancelled = false;
  }

  // Lets the radio deliver the next block and waits (bounded) until it has: true when it did.
  bool deliverOne() {
    std::unique_lock<std::mutex> lock(mutex);
    ++allowed;
    changed.notify_all();
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return asked > allowed; });
  }
  // Waits (bounded) until the reader asks for a block.
  bool waitUntilAsked() {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return asked > allowed; });
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  unsigned allowed = 0;  // blocks the radio may deliver
  unsigned asked = 0;    // 1 + the index of the block the reader waits for
  bool cancelled = false;
};

#endif
