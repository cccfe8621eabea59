#ifndef VANTREL_RECORDBODY_H
#define VANTREL_RECORDBODY_H

#include "matrix.h"

#include <vector3d.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

// Bodies are little-endian, which is how the hosts the program runs on store numbers, so a number
// is copied as it lies in memory.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "record bodies need a little-endian host");

// Lays values one after the other into a body, without padding. The caller provides room.
class BodyWriter {
 public:
  explicit BodyWriter(unsigned char* out) : out(out) {}

  template <typename T>
  void put(T value) {
    static_assert(std::is_arithmetic<T>::value, "only numbers have a body form");
    std::memcpy(out + position, &value, sizeof value);
    position += sizeof value;
  }
  void putBytes(const void* data, size_t length) {
    if (length > 0) std::memcpy(out + position, data, length);
    position += length;
  }
  void putZeros(size_t length) {
    if (length > 0) std::memset(out + position, 0, length);
    position += length;
  }
  void putVector(const irr::core::vector3d<double>& v) {
    put(v.X);
    put(v.Y);
    put(v.Z);
  }
  void putMatrix(const Matrix3x3& m) {
    for (double e : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22}) put(e);
  }

 private:
  unsigned char* out;
  size_t position = 0;
};

// Reads values back from a body of known size. A read that would pass the end reads nothing,
// leaves its target as it was and makes the reader fail for good, so a caller may read a whole
// layout and ask ok() once.
class BodyReader {
 public:
  BodyReader(const void* data, int size)
      : in(static_cast<const unsigned char*>(data)),
        size(data != nullptr && size > 0 ? static_cast<size_t>(size) : 0) {}

  template <typename T>
  void read(T& value) {
    static_assert(std::is_arithmetic<T>::value, "only numbers have a body form");
    if (!claim(sizeof value)) return;
    std::memcpy(&value, in + position - sizeof value, sizeof value);
  }
  // The next `length` bytes, or null when the body does not hold them.
  const unsigned char* take(size_t length) { return claim(length) ? in + position - length : nullptr; }
  void readVector(irr::core::vector3d<double>& v) {
    read(v.X);
    read(v.Y);
    read(v.Z);
  }
  void readMatrix(Matrix3x3& m) {
    for (double* e : {&m.m00, &m.m01, &m.m02, &m.m10, &m.m11, &m.m12, &m.m20, &m.m21, &m.m22}) read(*e);
  }

  bool ok() const { return good; }
  size_t remaining() const { return size - position; }
  bool atEnd() const { return good && position == size; }

 private:
  bool claim(size_t length) {
    if (!good || length > size - position) {
      good = false;
      return false;
    }
    position += length;
    return true;
  }

  const unsigned char* in;
  size_t size;
  size_t position = 0;
  bool good = true;
};

// Whether a body has exactly the length of a fixed layout.
inline bool isBodyOfSize(const void* data, int size, int expected) { return data != nullptr && size == expected; }

#endif
