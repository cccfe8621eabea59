/*
 * Passes frames from a pushing thread to a reader through a ring whose indices name the slot last
 * used, so equal means empty.
 */
#include "UnitADSBRing.h"

void UnitADSBRing::push(const std::array<uint8_t, FRAME_BYTES>& frame) {
  std::lock_guard<std::mutex> guard(mutex);
  writeIndex = (writeIndex + 1) % CAPACITY;
  if (writeIndex == readIndex) readIndex = (readIndex + 1) % CAPACITY;
  frames[writeIndex] = frame;
}

// The caller keeps lock() held while it uses the pointer, as push may reuse the slot.
const unsigned char* UnitADSBRing::getNextPackage() {
  if (readIndex == writeIndex) return nullptr;
  readIndex = (readIndex + 1) % CAPACITY;
  return frames[readIndex].data();
}
