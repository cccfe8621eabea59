#ifndef VANTREL_UCRPCFRAMES_H
#define VANTREL_UCRPCFRAMES_H

// The frame of the second-generation sensor unit's call protocol, both ways:
// 0xAA | function id u16 | call uid u8 | payload | CRC-32 u32 | 0xAA, numbers little-endian. Every
// byte between the delimiters is stuffed: 0xAA and 0xCC go out as 0xCC and their complement. The
// CRC (reflected, 0xEDB88320) covers id, uid and payload before stuffing.

#include <cstddef>
#include <cstdint>

namespace ucrpcframe {

constexpr uint8_t DELIMITER = 0xAA;
constexpr uint8_t ESCAPE = 0xCC;
constexpr uint16_t MAX_PAYLOAD = 265;
// Room for the largest frame with every byte stuffed: 2 × 265 + 16.
constexpr size_t BUFFER_SIZE = 2 * MAX_PAYLOAD + 16;
// Bits of the function id that mark an answer.
constexpr uint16_t RESULT_BIT = 0x8000;
constexpr uint16_t ERROR_BIT = 0x4000;

// The bytes a frame may take at most in a buffer: 2 × max(length, 1) + 16.
size_t worstCaseSize(uint16_t payloadLength);

// Appends one stuffed frame at out and returns its size; 0 (nothing written) when the payload does
// not fit a frame or the frame might not fit the capacity.
size_t writeFrame(uint8_t* out, size_t capacity, uint16_t functionId, uint8_t uid, const uint8_t* payload,
                  uint16_t length);

struct Package {
  uint16_t functionId = 0;
  uint8_t uid = 0;
  const uint8_t* payload = nullptr;
  uint16_t length = 0;
};

enum class Decoded {
  PACKAGE,      // a whole package with a matching CRC
  IGNORED,      // too short to hold a package
  BAD_LENGTH,   // fewer than four bytes behind the uid: no room for the CRC
  TOO_LONG,     // a payload longer than a package can hold
  BAD_CRC
};

// Reads one received frame, delimiters included, unstuffing it in place; on PACKAGE the package's
// payload points into the frame. Lengths are checked before anything is copied.
Decoded decodeFrame(uint8_t* frame, size_t length, Package& package);

}  // namespace ucrpcframe

#endif
