#ifndef VANTREL_IBLOCKPACER_H
#define VANTREL_IBLOCKPACER_H

// Decides when a replayed radio hands out its next sample block.
class IBlockPacer {
 public:
  virtual ~IBlockPacer() = default;
  // Called on the reader thread before block `index` (counted from the start of reading), and once
  // more after the last block of a recording that does not loop; returns when the block is due, or
  // false once cancel() was called.
  virtual bool waitForBlock(unsigned index) = 0;
  // Makes the current and every later wait return false, from any thread, until restart().
  virtual void cancel() = 0;
  virtual void restart() = 0;
};

#endif
