// Mode S frames demodulated elsewhere (as a sensor unit delivers them): the parity check, the
// address recovery and the field decoders over arbitrary 14-byte frames, one after another, so
// that the recently heard addresses fill. An odd first byte switches two-bit repair on. An extended
// squitter whose parity (computed here by hand, bit by bit, with the 24-bit generator) is sound is
// taken as it came, with the address it carries; and a squitter written by hand decodes to its
// address and identification (checked once, before the first input).
#include "FuzzSupport.h"
#include "ModeSDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The remainder of the first 88 bits and the 24 parity bits divided by the generator 0x1FFF409:
// zero for a sound long message.
uint32_t longMessageSyndrome(const uint8_t* frame) {
  uint32_t remainder = 0;
  for (int bit = 0; bit < ModeSMessage::LONG_BITS; ++bit) {
    const uint32_t in = (frame[bit / 8] >> (7 - bit % 8)) & 1u;
    remainder = remainder << 1 | in;
    if (remainder & 0x1000000u) remainder ^= 0x1FFF409u;
  }
  return remainder & 0xFFFFFFu;
}

// An identification squitter written here from the message layout: address ABC123, category set A,
// the callsign TEST1234 in the 6-bit alphabet, its parity computed as above.
void checkKnownSquitter() {
  const uint8_t known[ModeSMessage::BYTES] = {0x8D, 0xAB, 0xC1, 0x23, 0x20, 0x50, 0x54,
                                              0xD4, 0xC7, 0x2C, 0xF4, 0x7D, 0x7F, 0x16};
  if (longMessageSyndrome(known) != 0) fuzzFailure("the known squitter's parity is not sound by hand");
  ModeSDecoder decoder;
  const ModeSMessage message = decoder.decode(known, 0);
  if (!message.crcOk || message.address != 0xABC123 || message.downlinkFormat != 17)
    fuzzFailure("the known squitter decodes to another address");
  if (std::string(message.identification).rfind("TEST1234", 0) != 0)
    fuzzFailure("the known squitter decodes to another identification");
}

FuzzSetUp knownSquitter(&checkKnownSquitter);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModeSDecoder::Switches switches;
  switches.twoBitRepair = size > 0 && (data[0] & 1) != 0;
  ModeSDecoder decoder(switches);
  for (size_t at = 0; at < size; at += ModeSMessage::BYTES) {
    uint8_t frame[ModeSMessage::BYTES] = {};
    std::memcpy(frame, data + at, size - at < sizeof frame ? size - at : sizeof frame);
    const ModeSMessage message = decoder.decode(frame, static_cast<uint32_t>(at));
    if ((frame[0] >> 3) != 17 || longMessageSyndrome(frame) != 0) continue;
    if (!message.crcOk || message.repairedBits != -1 || message.downlinkFormat != 17 ||
        std::memcmp(message.bytes, frame, sizeof frame) != 0)
      fuzzFailure("a sound extended squitter was not taken as it came");
    if (message.address != (uint32_t{frame[1]} << 16 | uint32_t{frame[2]} << 8 | frame[3]))
      fuzzFailure("a sound extended squitter gave another address than it carries");
  }
  return 0;
}
