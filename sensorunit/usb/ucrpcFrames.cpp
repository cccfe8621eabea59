/*
 * Packs calls into delimited frames and unpacks received ones in place. Between two delimiters go
 * the function id (low byte first), the uid, the payload and a CRC; a byte equal to the delimiter
 * or the escape travels as an escape and its complement. Both directions compute the CRC over the
 * plain bytes, before stuffing or after unstuffing.
 */
#include "ucrpcFrames.h"

#include "CRC32.h"

#include <algorithm>

namespace ucrpcframe {

namespace {

class StuffedWriter {
 public:
  explicit StuffedWriter(uint8_t* out) : start(out), cursor(out) {}
  void raw(uint8_t byte) { *cursor++ = byte; }
  void stuffed(uint8_t byte) {
    crc = updateCRC32(byte, crc);
    put(byte);
  }
  void crcBytes() {
    const uint32_t value = ~crc;
    for (int shift = 0; shift < 32; shift += 8) put(static_cast<uint8_t>(value >> shift));
  }
  size_t size() const { return static_cast<size_t>(cursor - start); }

 private:
  void put(uint8_t byte) {
    if (byte != DELIMITER && byte != ESCAPE) {
      *cursor++ = byte;
      return;
    }
    *cursor++ = ESCAPE;
    *cursor++ = static_cast<uint8_t>(~byte);
  }
  uint8_t* start;
  uint8_t* cursor;
  uint32_t crc = 0xFFFFFFFFu;
};

}  // namespace

// Every byte between the delimiters may double: 2 for the delimiters, 6 for the header and 8 for
// the CRC make the 16, so 10 payload bytes need 36.
size_t worstCaseSize(uint16_t payloadLength) { return 2 * static_cast<size_t>(std::max<uint16_t>(payloadLength, 1)) + 16; }

size_t writeFrame(uint8_t* out, size_t capacity, uint16_t functionId, uint8_t uid, const uint8_t* payload,
                  uint16_t length) {
  // The writer checks no bounds, so the room is tested for the worst case before anything is
  // written.
  const size_t worst = worstCaseSize(length);
  if (worst > BUFFER_SIZE || worst > capacity) return 0;
  StuffedWriter writer(out);
  writer.raw(DELIMITER);
  writer.stuffed(static_cast<uint8_t>(functionId));
  writer.stuffed(static_cast<uint8_t>(functionId >> 8));
  writer.stuffed(uid);
  for (uint16_t i = 0; i < length; ++i) writer.stuffed(payload[i]);
  writer.crcBytes();
  writer.raw(DELIMITER);
  return writer.size();
}

Decoded decodeFrame(uint8_t* frame, size_t length, Package& package) {
  // The shortest frame has 9 bytes: two delimiters, three of header and four of CRC.
  if (length <= 8) return Decoded::IGNORED;
  uint8_t* const end = frame + length - 1;  // the end delimiter
  uint8_t* cursor = frame + 1;
  uint8_t head[3];
  for (uint8_t& byte : head) {
    if (cursor >= end) return Decoded::IGNORED;
    byte = *cursor++;
    if (byte == ESCAPE && cursor < end) byte = static_cast<uint8_t>(~*cursor++);
  }
  // Room behind the uid for at least the CRC.
  if (end - cursor < 4) return Decoded::IGNORED;
  uint8_t* const body = cursor;
  uint8_t* to = body;
  // Each step reads at least the one byte it writes, so the output never overtakes the input in
  // the shared buffer; the payload handed out points into that buffer.
  while (cursor < end) {
    uint8_t byte = *cursor++;
    if (byte == ESCAPE && cursor < end) byte = static_cast<uint8_t>(~*cursor++);
    *to++ = byte;
  }
  const size_t unstuffed = static_cast<size_t>(to - body);
  if (unstuffed < 4) return Decoded::BAD_LENGTH;
  const size_t payloadLength = unstuffed - 4;
  if (payloadLength > MAX_PAYLOAD) return Decoded::TOO_LONG;
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : head) crc = updateCRC32(byte, crc);
  for (size_t i = 0; i < payloadLength; ++i) crc = updateCRC32(body[i], crc);
  uint32_t received = 0;
  for (int i = 3; i >= 0; --i) received = (received << 8) | body[payloadLength + static_cast<size_t>(i)];
  package.functionId = static_cast<uint16_t>(head[0] | (head[1] << 8));
  package.uid = head[2];
  // A bad CRC still leaves the function id and uid in the package, but not the payload.
  if (~crc != received) return Decoded::BAD_CRC;
  package.payload = body;
  package.length = static_cast<uint16_t>(payloadLength);
  return Decoded::PACKAGE;
}

}  // namespace ucrpcframe
