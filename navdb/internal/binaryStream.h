#ifndef VANTREL_BINARYSTREAM_H
#define VANTREL_BINARYSTREAM_H

// Plain little-endian numbers on streams, for the navigation database's own file formats.

#include "PageBuffer.h"
#include "ReadOnlyFile.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <type_traits>

template <typename T>
bool readValue(std::istream& in, T& value) {
  static_assert(std::is_trivially_copyable<T>::value, "only plain numbers are stored");
  return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

template <typename T>
bool readValue(ReadOnlyFile& in, T& value) {
  static_assert(std::is_trivially_copyable<T>::value, "only plain numbers are stored");
  return in.read(&value, sizeof(T)) == sizeof(T);
}

template <typename T>
void writeValue(std::ostream& out, T value) {
  static_assert(std::is_trivially_copyable<T>::value, "only plain numbers are stored");
  out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

// The bytes from the read position to the end; the position stays.
inline uint64_t bytesLeft(std::istream& in) {
  const std::streampos here = in.tellg();
  if (here < 0) return 0;
  in.seekg(0, std::ios::end);
  const std::streampos end = in.tellg();
  in.seekg(here);
  return end > here ? static_cast<uint64_t>(end - here) : 0;
}

// A buffer of whole elements for that many bytes, the last one padded with zero bytes and nothing
// else written; empty when the memory could not be had.
template <typename T>
PageBuffer wholeElementsFor(uint64_t bytes) {
  static_assert(std::is_trivially_copyable<T>::value, "only plain numbers are stored");
  const size_t count = static_cast<size_t>((bytes + sizeof(T) - 1) / sizeof(T));
  PageBuffer into(count * sizeof(T), PageBuffer::BRIEF);
  if (!into.empty()) into.as<T>()[count - 1] = T();
  return into;
}

// Reads everything from the read position to the end in one go into a new buffer of whole elements
// (wholeElementsFor); size is set to the number of bytes read.
template <typename T>
PageBuffer readRest(std::istream& in, uint64_t& size) {
  const uint64_t bytes = bytesLeft(in);
  PageBuffer into = wholeElementsFor<T>(bytes);
  size = 0;
  if (into.empty()) return into;
  in.read(into.data(), static_cast<std::streamsize>(bytes));
  size = static_cast<uint64_t>(in.gcount());
  return into;
}

template <typename T>
PageBuffer readRest(ReadOnlyFile& in, uint64_t& size) {
  const uint64_t bytes = in.left();
  PageBuffer into = wholeElementsFor<T>(bytes);
  size = into.empty() ? 0 : in.read(into.data(), static_cast<size_t>(bytes));
  return into;
}

#endif
