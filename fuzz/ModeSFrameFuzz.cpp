// Mode S frames demodulated elsewhere (as a sensor unit delivers them): the parity check, the
// address recovery and the field decoders over arbitrary 14-byte frames, one after another, so
// that the recently heard addresses fill. An odd first byte switches two-bit repair on.
#include "ModeSDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModeSDecoder::Switches switches;
  switches.twoBitRepair = size > 0 && (data[0] & 1) != 0;
  ModeSDecoder decoder(switches);
  for (size_t at = 0; at < size; at += ModeSMessage::BYTES) {
    uint8_t frame[ModeSMessage::BYTES] = {};
    std::memcpy(frame, data + at, size - at < sizeof frame ? size - at : sizeof frame);
    decoder.decode(frame, static_cast<uint32_t>(at));
  }
  return 0;
}
