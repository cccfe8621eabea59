/*
 * Searches a byte region backwards for JPEG markers to pick the newest complete picture and the
 * number of bytes to release.
 */
#include "jpegStreamMarkers.h"

namespace {

// The highest index i in [1, last] with bytes[i - 1] = 0xFF and bytes[i] = marker; 0 when none.
uint32_t lastJpegMarker(const unsigned char* bytes, uint32_t last, unsigned char marker) {
  for (uint32_t i = last; i >= 1; --i) {
    if (bytes[i] == marker && bytes[i - 1] == 0xFF) return i;
  }
  return 0;
}

}  // namespace

JpegRegionStep nextJpegStep(const unsigned char* bytes, uint32_t length) {
  JpegRegionStep step;
  if (length < 2) {
    step.release = length;
    return step;
  }
  const uint32_t end = lastJpegMarker(bytes, length - 1, 0xD9);
  if (end == 0) {
    const uint32_t start = lastJpegMarker(bytes, length - 1, 0xD8);
    step.release = start == 0 ? length : start - 1;
    return step;
  }
  step.release = end + 1;
  // The start marker must end before the end marker's 0xFF at end - 1. For FF D8 00 FF D9, end is
  // 4 and start is 1, giving pictureStart 0, pictureLength 5 and release 5.
  const uint32_t start = end >= 3 ? lastJpegMarker(bytes, end - 2, 0xD8) : 0;
  if (start != 0) {
    step.pictureStart = start - 1;
    step.pictureLength = end + 2 - start;
  }
  return step;
}
