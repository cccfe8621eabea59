#ifndef VANTREL_WIFIUNITFRAMES_H
#define VANTREL_WIFIUNITFRAMES_H

// The frame both services of the first-generation sensor unit speak over its Wi-Fi, both ways:
// "PREA", a kind byte, the payload, an 8-bit sum of kind and payload, "POST". Numbers in payloads
// are little-endian, doubles IEEE 754 binary64.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

using FrameBytes = std::vector<uint8_t>;

namespace wififrame {

constexpr size_t MIN_LENGTH = 10;
constexpr size_t PAYLOAD_OFFSET = 5;

// Command kinds sent to the unit.
enum Command : uint8_t {
  CALIBRATE_OR_SELECT_RADIO = 0,
  FALLBACK_SPEED = 1,
  ADD_LISTENER = 2,
  REMOVE_LISTENER = 3,
  KEEP_ALIVE = 4,
  AUTOPILOT_SETUP = 5,
  AUTOPILOT_SENTENCES = 6,
  SHUT_DOWN = 7
};
// Packet types received from the unit.
enum Packet : uint8_t { STATUS = 0, RECORD = 1, DETAILS_OR_RADIO_STATUS = 2, MESSAGE = 3 };

// The sum of bytes 4 to length - 6 modulo 256; 0 for fewer than ten bytes, which are no frame.
uint8_t checksum(const uint8_t* frame, size_t length);
// A whole frame around the payload.
FrameBytes make(uint8_t kind, const FrameBytes& payload = {});
// The ten bytes of a frame without payload: the keep-alive is one.
FrameBytes keepAlive();

// Appends a number in its frame form.
template <typename T>
void append(FrameBytes& out, T value) {
  static_assert(std::is_arithmetic<T>::value, "only numbers have a frame form");
  uint8_t raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);
  out.insert(out.end(), raw, raw + sizeof value);
}

// Reads the number at the offset of the frame; false, leaving the value, when the frame ends before
// the number's last byte.
template <typename T>
bool read(const FrameBytes& frame, size_t offset, T& value) {
  static_assert(std::is_arithmetic<T>::value, "only numbers have a frame form");
  if (offset > frame.size() || frame.size() - offset < sizeof value) return false;
  std::memcpy(&value, frame.data() + offset, sizeof value);
  return true;
}

}  // namespace wififrame

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "frames are copied as numbers lie in memory");

#endif
