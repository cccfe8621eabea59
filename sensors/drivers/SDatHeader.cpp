/*
 * Converts between SDatHeader and its bytes in a record, one byte at a time, so the host's byte
 * order and alignment don't matter. read checks neither magic, length nor checksum; that is left
 * to the caller, who has hasMagic and calcCheckSum for it and must bound length, which can be
 * negative.
 */
#include "SDatHeader.h"

#include <cstring>

const char SDat[] = "SDat";

namespace {

int32_t readInt32(const unsigned char* at) {
  const uint32_t bits = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                        static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
  return static_cast<int32_t>(bits);
}

void writeInt32(unsigned char* at, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

}  // namespace

// Bytes 200, 7 and 100 with skipIndex 1 add up to 300, which gives 44.
int calcCheckSum(const unsigned char* bytes, int length, int skipIndex) {
  unsigned sum = 0;
  for (int i = 0; i < length; ++i)
    if (i != skipIndex) sum += bytes[i];
  return static_cast<int>(sum & 0xFF);
}

bool SDatHeader::hasMagic(const unsigned char* at) { return std::memcmp(at, SDat, 4) == 0; }

SDatHeader SDatHeader::read(const unsigned char* at) {
  SDatHeader header;
  header.type = readInt32(at + 4);
  header.length = readInt32(at + 8);
  header.checksum = at[CHECKSUM_OFFSET];
  header.warning = static_cast<int8_t>(at[13]);
  header.sequence = at[14];
  return header;
}

void SDatHeader::writeRecord(unsigned char* at, const void* payload) const {
  std::memcpy(at, SDat, 4);
  writeInt32(at + 4, type);
  writeInt32(at + 8, length);
  at[13] = static_cast<unsigned char>(warning);
  at[14] = sequence;
  if (length > 0) std::memcpy(at + SIZE, payload, static_cast<size_t>(length));
  // Comes last because the sum covers header and payload; skipping its own byte makes the old
  // content there irrelevant.
  at[CHECKSUM_OFFSET] = static_cast<unsigned char>(calcCheckSum(at, SIZE + length, CHECKSUM_OFFSET));
}
