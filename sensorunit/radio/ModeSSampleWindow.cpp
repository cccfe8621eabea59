/*
 * Slides a fixed-size window over the stream: the old tail moves to the front before the new block
 * overwrites it, and silence fills whatever a short block leaves.
 */
#include "ModeSSampleWindow.h"

#include <algorithm>
#include <cstring>

namespace {
// The level of no signal.
constexpr uint8_t ZERO_LEVEL = 127;
}  // namespace

ModeSSampleWindow::ModeSSampleWindow() : window(WINDOW_BYTES, ZERO_LEVEL) {}

void ModeSSampleWindow::addBlock(const uint8_t* block, size_t length) {
  std::memmove(window.data(), window.data() + BLOCK_BYTES, OVERLAP_BYTES);
  const size_t taken = std::min(length, BLOCK_BYTES);
  if (taken > 0) std::memcpy(window.data() + OVERLAP_BYTES, block, taken);
  std::fill(window.begin() + static_cast<std::ptrdiff_t>(OVERLAP_BYTES + taken), window.end(), ZERO_LEVEL);
}
