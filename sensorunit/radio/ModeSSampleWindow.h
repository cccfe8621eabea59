#ifndef VANTREL_MODESSAMPLEWINDOW_H
#define VANTREL_MODESSAMPLEWINDOW_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The I/Q bytes a demodulator looks at: each new block of a radio goes behind the last 476 bytes of
// the previous window, so that a message straddling two blocks is seen whole.
class ModeSSampleWindow {
 public:
  static constexpr size_t BLOCK_BYTES = 262144;
  // The bytes of one long message with its preamble, less one sample.
  static constexpr size_t OVERLAP_BYTES = 476;
  static constexpr size_t WINDOW_BYTES = BLOCK_BYTES + OVERLAP_BYTES;
  static constexpr size_t WINDOW_SAMPLES = WINDOW_BYTES / 2;

  ModeSSampleWindow();
  // Bytes beyond one block are dropped; a shorter block is followed by silence, so that no earlier
  // samples are looked at twice.
  void addBlock(const uint8_t* block, size_t length);
  const uint8_t* bytes() const { return window.data(); }

 private:
  std::vector<uint8_t> window;
};

#endif
