#ifndef VANTREL_RECORDBODY_H
#define VANTREL_RECORDBODY_H

// Record bodies: little-endian numbers stored without alignment or padding, and strings as a
// signed 32-bit byte length followed by that many bytes of UTF-8. Record files come from outside,
// so every read is bounded by the size of the body it was given: a read that would pass its end,
// or a negative string length, fails and leaves the offset where it was.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "record files are little-endian, like the host");

template <typename T>
bool readUnaligned(T& out, const char* buffer, unsigned int size, unsigned int& offset) {
  static_assert(std::is_trivially_copyable<T>::value, "only plain numbers are stored");
  if (offset > size || size - offset < sizeof(T)) return false;
  std::memcpy(&out, buffer + offset, sizeof(T));
  offset += sizeof(T);
  return true;
}

template <typename S>
bool readUnalignedString(S& out, const char* buffer, unsigned int size, unsigned int& offset) {
  unsigned int at = offset;
  int32_t length = 0;
  if (!readUnaligned(length, buffer, size, at) || length < 0) return false;
  if (size - at < static_cast<unsigned int>(length)) return false;
  out.assign(buffer + at, buffer + at + length);
  offset = at + static_cast<unsigned int>(length);
  return true;
}

template <typename T>
void writeUnaligned(std::ostream& out, T value) {
  static_assert(std::is_trivially_copyable<T>::value, "only plain numbers are stored");
  out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

// A text longer than a signed 32-bit length can state is cut to that length.
inline void writeUnalignedString(std::ostream& out, const std::string& text) {
  const size_t length = std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max());
  writeUnaligned(out, static_cast<int32_t>(length));
  out.write(text.data(), static_cast<std::streamsize>(length));
}

#endif
