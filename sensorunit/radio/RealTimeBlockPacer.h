#ifndef VANTREL_REALTIMEBLOCKPACER_H
#define VANTREL_REALTIMEBLOCKPACER_H

#include "IBlockPacer.h"

#include <condition_variable>
#include <mutex>

// Hands out blocks as fast as a radio would: one block of `blockSeconds` after another, counted
// from the first block on the program clock.
class RealTimeBlockPacer : public IBlockPacer {
 public:
  explicit RealTimeBlockPacer(double blockSeconds) : blockSeconds(blockSeconds) {}

  bool waitForBlock(unsigned index) override;
  void cancel() override;
  void restart() override;

 private:
  const double blockSeconds;
  std::mutex mutex;
  std::condition_variable woken;
  bool cancelled = false;
  double start = 0;
};

#endif
