#ifndef VANTREL_SDATHEADER_H
#define VANTREL_SDATHEADER_H

#include <cstdint>

// The SDat stream carries sensor records from one device running the program to another over UDP.
// A datagram is records laid end to end, each a 15-byte header followed by the record's own byte
// form (its serialize output), little-endian:
//   0 magic "SDat" | 4 type (int32) | 8 payload length n (int32) | 12 checksum | 13 warning level
//   (int8) | 14 sequence number | 15 payload (n bytes)
// The checksum is the byte sum of the whole record but itself.

// The magic; its first four bytes begin every record.
extern const char SDat[];

// The sum modulo 256 of the bytes 0 .. length - 1 except the one at skipIndex; 0 for length <= 0.
int calcCheckSum(const unsigned char* bytes, int length, int skipIndex);

struct SDatHeader {
  static constexpr int SIZE = 15;
  static constexpr int CHECKSUM_OFFSET = 12;

  int32_t type = 0;
  int32_t length = 0;
  uint8_t checksum = 0;
  int8_t warning = 0;
  uint8_t sequence = 0;

  // Whether the four bytes at `at` are the magic.
  static bool hasMagic(const unsigned char* at);
  // The header at `at`, which holds at least SIZE bytes.
  static SDatHeader read(const unsigned char* at);
  // Writes a whole record at `at` (SIZE + length bytes): magic, header, payload, then the checksum.
  void writeRecord(unsigned char* at, const void* payload) const;
};

#endif
