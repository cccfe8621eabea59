#include "modeSParity.h"

#include <array>

namespace modes {

namespace {

constexpr int DATA_BITS = 88;

uint32_t crcOfSingleBit(int setBit) {
  uint32_t crc = 0;
  for (int k = 0; k < DATA_BITS; ++k) {
    const uint32_t top = ((crc >> 23) & 1u) ^ (k == setBit ? 1u : 0u);
    crc = (crc << 1) & 0xFFFFFFu;
    if (top) crc ^= PARITY_POLYNOMIAL;
  }
  return crc;
}

// Entry k is the parity of 88 data bits with only bit k set; the parity bits' entries are 0. The
// parity is linear: a message's parity is the XOR of the entries of its set bits.
const std::array<uint32_t, 112>& bitTable() {
  static const std::array<uint32_t, 112> table = [] {
    std::array<uint32_t, 112> entries{};
    for (int k = 0; k < DATA_BITS; ++k) entries[k] = crcOfSingleBit(k);
    return entries;
  }();
  return table;
}

// The parity register's step over one data byte.
const std::array<uint32_t, 256>& byteTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
      uint32_t crc = byte << 16;
      for (int k = 0; k < 8; ++k) crc = (crc & 0x800000u) ? ((crc << 1) ^ PARITY_POLYNOMIAL) & 0xFFFFFFu : (crc << 1) & 0xFFFFFFu;
      entries[byte] = crc;
    }
    return entries;
  }();
  return table;
}

// How the syndrome (computed parity XOR received parity) changes when one bit flips: a data bit
// changes the computed parity by its table entry, a parity bit the received parity by itself.
uint32_t syndromeOfBit(int bit, int bits) {
  if (bit >= bits - 24) return 1u << (bits - 1 - bit);
  return bitTable()[bit + (bits == 112 ? 0 : 112 - 56)];
}

uint32_t syndromeOf(const uint8_t* message, int bits) { return checksum(message, bits) ^ receivedParity(message, bits); }

void flipBit(uint8_t* message, int bit) { message[bit / 8] ^= static_cast<uint8_t>(1u << (7 - bit % 8)); }

}  // namespace

int messageBits(int downlinkFormat) {
  switch (downlinkFormat) {
    case 16: case 17: case 19: case 20: case 21: return 112;
    default: return 56;
  }
}

uint32_t checksum(const uint8_t* message, int bits) {
  const std::array<uint32_t, 256>& table = byteTable();
  uint32_t crc = 0;
  for (int k = 0; k < bits / 8 - 3; ++k) crc = ((crc << 8) ^ table[((crc >> 16) ^ message[k]) & 0xFFu]) & 0xFFFFFFu;
  return crc;
}

uint32_t receivedParity(const uint8_t* message, int bits) {
  const int end = bits / 8;
  return (static_cast<uint32_t>(message[end - 3]) << 16) | (static_cast<uint32_t>(message[end - 2]) << 8) |
         message[end - 1];
}

int fixSingleBitError(uint8_t* message, int bits, uint32_t overlaid) {
  const uint32_t syndrome = syndromeOf(message, bits);
  for (int j = 0; j < bits; ++j) {
    if (((syndrome ^ syndromeOfBit(j, bits)) & ~overlaid) != 0) continue;
    flipBit(message, j);
    return j;
  }
  return -1;
}

int fixTwoBitErrors(uint8_t* message, int bits) {
  const uint32_t syndrome = syndromeOf(message, bits);
  for (int j = 0; j < bits - 1; ++j) {
    const uint32_t rest = syndrome ^ syndromeOfBit(j, bits);
    for (int i = j + 1; i < bits; ++i) {
      if (rest != syndromeOfBit(i, bits)) continue;
      flipBit(message, j);
      flipBit(message, i);
      return j + 256 * i;
    }
  }
  return -1;
}

}  // namespace modes
