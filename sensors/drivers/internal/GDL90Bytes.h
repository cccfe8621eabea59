#ifndef VANTREL_GDL90BYTES_H
#define VANTREL_GDL90BYTES_H

// Field readers of the GDL90 message decoders. Offsets count from the message ID byte; the
// dispatch has checked that the message is long enough for every field its decoder reads.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace gdl90 {

inline uint32_t bigEndian16(const unsigned char* m, unsigned offset) {
  return (static_cast<uint32_t>(m[offset]) << 8) | m[offset + 1];
}

inline uint32_t bigEndian24(const unsigned char* m, unsigned offset) {
  return (static_cast<uint32_t>(m[offset]) << 16) | (static_cast<uint32_t>(m[offset + 1]) << 8) | m[offset + 2];
}

inline uint64_t bigEndian64(const unsigned char* m, unsigned offset) {
  uint64_t value = 0;
  for (unsigned i = 0; i < 8; ++i) value = (value << 8) | m[offset + i];
  return value;
}

inline uint32_t littleEndian16(const unsigned char* m, unsigned offset) {
  return m[offset] | (static_cast<uint32_t>(m[offset + 1]) << 8);
}

// A two's complement number of `bits` bits held in the low bits of `raw`.
inline int32_t signExtend(uint32_t raw, unsigned bits) {
  const uint32_t sign = 1u << (bits - 1);
  return static_cast<int32_t>((raw ^ sign) - sign);
}

inline int32_t signed16(const unsigned char* m, unsigned offset) { return signExtend(bigEndian16(m, offset), 16); }

inline float littleEndianFloat(const unsigned char* m, unsigned offset) {
  const uint32_t bits = m[offset] | (static_cast<uint32_t>(m[offset + 1]) << 8) |
                        (static_cast<uint32_t>(m[offset + 2]) << 16) | (static_cast<uint32_t>(m[offset + 3]) << 24);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline double littleEndianDouble(const unsigned char* m, unsigned offset) {
  uint64_t bits = 0;
  for (unsigned i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(m[offset + i]) << (8 * i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A text field of `size` bytes: the characters before the first zero byte, without leading and
// trailing blanks. A view into the message, so that assigning it reuses the string's room.
inline std::string_view textField(const unsigned char* m, unsigned offset, unsigned size) {
  const char* first = reinterpret_cast<const char*>(m + offset);
  const void* zero = std::memchr(first, 0, size);
  std::string_view text(first, zero ? static_cast<size_t>(static_cast<const char*>(zero) - first) : size);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace gdl90

#endif
