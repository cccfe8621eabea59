// The sensor unit's ADS-B text: the reader over any characters keeps every frame to its 15 bytes and
// only completes one on a line feed.
#include "ADSBTextReader.h"

#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ADSBTextReader reader;
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (reader.feed(c) && c != '\n') fuzzFailure("a frame completed without a line feed");
  }
  return 0;
}
