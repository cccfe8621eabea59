// A camera's JPEG frame as it arrives: sizes, markers, tables and scan data, decoded from memory.
#include "JPEGMemoryDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static JPEGMemoryDecoder decoder;
  RgbFrame frame;
  decoder.decode(data, size, frame);
  return 0;
}
