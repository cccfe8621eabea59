#include "GDL90Helpers.h"

#include "diagnostics.h"

#include <array>

namespace {

constexpr int SLICES = 8;
using CRCTables = std::array<std::array<uint16_t, 256>, SLICES>;

// Table k holds the check of each byte followed by k zero bytes, so that eight bytes are checked
// with eight independent look-ups instead of a chain of eight.
constexpr CRCTables makeCRCTables() {
  CRCTables tables{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
    tables[0][i] = static_cast<uint16_t>(crc);
  }
  for (int k = 1; k < SLICES; ++k)
    for (unsigned i = 0; i < 256; ++i) {
      const uint16_t previous = tables[k - 1][i];
      tables[k][i] = static_cast<uint16_t>((previous << 8) ^ tables[0][previous >> 8]);
    }
  return tables;
}

// Computed by the compiler, so they exist before any frame arrives.
constexpr CRCTables crc16Tables = makeCRCTables();

// The usual form of this CRC, which reduces the bytes multiplied by x^16.
uint16_t shiftedCRC(const unsigned char* p, size_t length) {
  const auto& t = crc16Tables;
  uint16_t crc = 0;
  for (; length >= SLICES; length -= SLICES, p += SLICES)
    crc = static_cast<uint16_t>(t[7][p[0] ^ (crc >> 8)] ^ t[6][p[1] ^ (crc & 0xFF)] ^ t[5][p[2]] ^ t[4][p[3]] ^
                                t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]]);
  for (; length > 0; --length) crc = static_cast<uint16_t>((crc << 8) ^ t[0][(crc >> 8) ^ *p++]);
  return crc;
}

bool needsStuffing(unsigned char byte) { return byte == gdl90::FLAG || byte == gdl90::ESCAPE; }

void putStuffed(std::vector<unsigned char>& frame, unsigned char byte) {
  if (needsStuffing(byte)) {
    frame.push_back(gdl90::ESCAPE);
    byte ^= gdl90::ESCAPE_XOR;
  }
  frame.push_back(byte);
}

}  // namespace

// The document's check is the remainder of the bytes themselves: that of all but the last two
// bytes multiplied by x^16, plus those two.
uint16_t computeGDL90CRC(const unsigned char* data, unsigned int length) {
  if (length < 2) return length == 0 ? 0 : data[0];
  return static_cast<uint16_t>(shiftedCRC(data, length - 2) ^ (data[length - 2] << 8) ^ data[length - 1]);
}

std::vector<unsigned char> createGDL90Message(const unsigned char* message, unsigned int length) {
  const uint16_t crc = computeGDL90CRC(message, length);
  const unsigned char check[2] = {static_cast<unsigned char>(crc & 0xFF), static_cast<unsigned char>(crc >> 8)};
  size_t size = length + 4;
  for (unsigned i = 0; i < length; ++i) size += needsStuffing(message[i]);
  for (unsigned char byte : check) size += needsStuffing(byte);

  std::vector<unsigned char> frame;
  frame.reserve(size);
  frame.push_back(gdl90::FLAG);
  for (unsigned i = 0; i < length; ++i) putStuffed(frame, message[i]);
  for (unsigned char byte : check) putStuffed(frame, byte);
  frame.push_back(gdl90::FLAG);
  return frame;
}

std::vector<unsigned char> createLevilGDL90GPRMBMessage(unsigned int value, const std::string& text) {
  if (text.size() > 255) {
    diag("Levil text message refused: %zu bytes of text, at most 255 fit\n", text.size());
    return {};
  }
  std::vector<unsigned char> message = {0x4C,
                                        0x45,
                                        0x0B,
                                        0x09,
                                        static_cast<unsigned char>(value >> 16),
                                        static_cast<unsigned char>(value >> 8),
                                        static_cast<unsigned char>(value),
                                        static_cast<unsigned char>(text.size())};
  message.insert(message.end(), text.begin(), text.end());
  return createGDL90Message(message.data(), static_cast<unsigned>(message.size()));
}
