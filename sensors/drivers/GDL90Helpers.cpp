#include "GDL90Helpers.h"

#include "diagnostics.h"

#include <array>

namespace {

constexpr std::array<uint16_t, 256> makeCRCTable() {
  std::array<uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i << 8;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) : (crc << 1);
    table[i] = static_cast<uint16_t>(crc);
  }
  return table;
}

// Computed by the compiler, so it exists before any frame arrives.
constexpr std::array<uint16_t, 256> crc16Table = makeCRCTable();

bool needsStuffing(unsigned char byte) { return byte == gdl90::FLAG || byte == gdl90::ESCAPE; }

void putStuffed(std::vector<unsigned char>& frame, unsigned char byte) {
  if (needsStuffing(byte)) {
    frame.push_back(gdl90::ESCAPE);
    byte ^= gdl90::ESCAPE_XOR;
  }
  frame.push_back(byte);
}

}  // namespace

uint16_t computeGDL90CRC(const unsigned char* data, unsigned int length) {
  uint16_t crc = 0;
  for (unsigned i = 0; i < length; ++i)
    crc = static_cast<uint16_t>(crc16Table[crc >> 8] ^ static_cast<uint16_t>(crc << 8) ^ data[i]);
  return crc;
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
