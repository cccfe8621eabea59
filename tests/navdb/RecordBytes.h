#ifndef VANTREL_TEST_RECORDBYTES_H
#define VANTREL_TEST_RECORDBYTES_H

#include "IChartElement.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

// Record bytes spelled out field by field, little-endian and unaligned, to hold the records' own
// writers and readers against.
class RecordBytes {
 public:
  RecordBytes& u8(uint8_t v) { return put(v); }
  RecordBytes& i16(int16_t v) { return put(v); }
  RecordBytes& u16(uint16_t v) { return put(v); }
  RecordBytes& i32(int32_t v) { return put(v); }
  RecordBytes& u32(uint32_t v) { return put(v); }
  RecordBytes& u64(uint64_t v) { return put(v); }
  RecordBytes& f32(float v) { return put(v); }
  RecordBytes& f64(double v) { return put(v); }
  RecordBytes& str(const std::string& s) {
    i32(static_cast<int32_t>(s.size()));
    bytes += s;
    return *this;
  }
  RecordBytes& raw(const std::string& s) {
    bytes += s;
    return *this;
  }
  const std::string& str() const { return bytes; }
  size_t size() const { return bytes.size(); }

 private:
  template <typename T>
  RecordBytes& put(T v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    bytes.append(b, sizeof(T));
    return *this;
  }
  std::string bytes;
};

inline std::string writtenBytes(IChartElement& element) {
  std::ostringstream out;
  element.write(out);
  return out.str();
}

// Reads a body (the bytes after the 32-bit type) into the element; false when the reader refuses it
// or does not take exactly all of it.
inline bool readBody(IChartElement& element, const std::string& body) {
  unsigned int offset = 0;
  return element.readFromBuffer(body.data(), static_cast<unsigned int>(body.size()), offset) && offset == body.size();
}

// Every cut of a valid body short of its full length is refused, without reading past the cut.
template <typename Element>
bool everyTruncationIsRefused(const std::string& body) {
  for (size_t cut = 0; cut < body.size(); ++cut) {
    Element element;
    // A copy of exactly the cut length, so that the sanitizers see any read past it.
    std::unique_ptr<char[]> piece(new char[cut + 1]);
    std::memcpy(piece.get(), body.data(), cut);
    unsigned int offset = 0;
    if (element.readFromBuffer(piece.get(), static_cast<unsigned int>(cut), offset)) return false;
  }
  return true;
}

#endif
