/*
 * Computes CRC-32 a byte at a time from a 256-entry table built at compile time.
 */
#include "CRC32.h"

namespace {

constexpr unsigned int POLYNOMIAL = 0xEDB88320u;

// Entry i is the remainder of byte i after eight shifts, low bit first: 128 reaches 1 after seven,
// so entry 128 is the polynomial itself.
constexpr std::array<unsigned int, 256> makeTable() {
  std::array<unsigned int, 256> table{};
  for (unsigned int i = 0; i < 256; ++i) {
    unsigned int crc = i;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ POLYNOMIAL : crc >> 1;
    table[i] = crc;
  }
  return table;
}

}  // namespace

const std::array<unsigned int, 256> crc_32_tab = makeTable();

unsigned int updateCRC32(unsigned char byte, unsigned int crc) { return (crc >> 8) ^ crc_32_tab[(crc ^ byte) & 0xFFu]; }

unsigned int crc32buf(const char* data, unsigned long length) {
  unsigned int crc = 0xFFFFFFFFu;
  for (unsigned long i = 0; i < length; ++i) crc = updateCRC32(static_cast<unsigned char>(data[i]), crc);
  return crc ^ 0xFFFFFFFFu;
}
