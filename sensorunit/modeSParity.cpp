/*
 * Computes the 24-bit parity of Mode S messages and repairs damaged ones by trial. The checksum
 * XORs a precomputed table entry for each set bit, and a message passes when the result equals the
 * parity in its last three bytes. The repair functions flip bits in a copy until that test passes.
 * Bit 0 is the most significant bit of the first byte.
 */
#include "modeSParity.h"

#include <array>
#include <cstring>

namespace modes {

namespace {

// The 112 bits of a long message less its 24 parity bits.
constexpr int DATA_BITS = 88;

// Divides bit by bit in a 24-bit shift register. With setBit 87 the register stays 0 until the
// last step, so the result is PARITY_POLYNOMIAL itself.
uint32_t crcOfSingleBit(int setBit) {
  uint32_t crc = 0;
  for (int k = 0; k < DATA_BITS; ++k) {
    const uint32_t top = ((crc >> 23) & 1u) ^ (k == setBit ? 1u : 0u);
    crc = (crc << 1) & 0xFFFFFFu;
    if (top) crc ^= PARITY_POLYNOMIAL;
  }
  return crc;
}

// Entry k is the parity of 88 data bits with only bit k set; the parity bits' entries are 0, so a
// message XORs the entries of its set bits.
const std::array<uint32_t, 112>& parityTable() {
  static const std::array<uint32_t, 112> table = [] {
    std::array<uint32_t, 112> entries{};
    for (int k = 0; k < DATA_BITS; ++k) entries[k] = crcOfSingleBit(k);
    return entries;
  }();
  return table;
}

// Bit 10 is in byte 1 under the mask 0x20.
void flipBit(uint8_t* message, int bit) { message[bit / 8] ^= static_cast<uint8_t>(1u << (7 - bit % 8)); }

// Parity bits set in `overlaid` are left out of the comparison.
bool parityMatches(const uint8_t* message, int bits, uint32_t overlaid = 0) {
  return ((checksum(message, bits) ^ receivedParity(message, bits)) & ~overlaid) == 0;
}

}  // namespace

int messageBits(int downlinkFormat) {
  switch (downlinkFormat) {
    case 16: case 17: case 19: case 20: case 21: return 112;
    default: return 56;
  }
}

// In a short message bit 0 takes entry 56, and its parity bits 32 to 55 take the zero entries 88
// to 111.
uint32_t checksum(const uint8_t* message, int bits) {
  const std::array<uint32_t, 112>& table = parityTable();
  // A short message's 32 data bits take the entries of the long message's last 32 data bits.
  const int offset = bits == 112 ? 0 : 112 - 56;
  uint32_t crc = 0;
  for (int j = 0; j < bits; ++j) {
    if (message[j / 8] & (1u << (7 - j % 8))) crc ^= table[j + offset];
  }
  return crc;
}

uint32_t receivedParity(const uint8_t* message, int bits) {
  const int end = bits / 8;
  return (static_cast<uint32_t>(message[end - 3]) << 16) | (static_cast<uint32_t>(message[end - 2]) << 8) |
         message[end - 1];
}

// Each trial starts from a fresh copy, so the message changes only on success. Returns the flipped
// bit, or -1.
int fixSingleBitError(uint8_t* message, int bits, uint32_t overlaid) {
  uint8_t copy[14];
  for (int j = 0; j < bits; ++j) {
    std::memcpy(copy, message, static_cast<size_t>(bits / 8));
    flipBit(copy, j);
    if (!parityMatches(copy, bits, overlaid)) continue;
    std::memcpy(message, copy, static_cast<size_t>(bits / 8));
    return j;
  }
  return -1;
}

// Returns both positions in one number, the lower one in the low byte: bits 3 and 10 give 3 + 256
// * 10 = 2563.
int fixTwoBitErrors(uint8_t* message, int bits) {
  uint8_t copy[14];
  for (int j = 0; j < bits - 1; ++j) {
    for (int i = j + 1; i < bits; ++i) {
      std::memcpy(copy, message, static_cast<size_t>(bits / 8));
      flipBit(copy, j);
      flipBit(copy, i);
      if (!parityMatches(copy, bits)) continue;
      std::memcpy(message, copy, static_cast<size_t>(bits / 8));
      return j + 256 * i;
    }
  }
  return -1;
}

}  // namespace modes
