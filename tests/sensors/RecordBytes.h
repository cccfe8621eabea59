/*
 * Converts between sensor records and byte vectors, so that tests can compare a serialized body
 * with expected bytes or feed a record a body of their own. fromHex and BodyBuilder make the
 * bytes, bodyOf takes them out of a record, and read hands them to one.
 */
#ifndef VANTREL_TEST_RECORDBYTES_H
#define VANTREL_TEST_RECORDBYTES_H

#include "ISensorData.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// "00 f0 bf ..." (spaces ignored) as bytes.
inline Bytes fromHex(const std::string& text) {
  Bytes bytes;
  std::string digits;
  for (char c : text) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  // Digits pair up across gaps, and an odd last digit is dropped: "00 f" gives the single byte 00.
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<unsigned char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// Builds a body value by value, little-endian, for expected bytes and hand-made bodies.
class BodyBuilder {
 public:
  template <typename T>
  BodyBuilder& add(T value) {
    // T sets the width: add(uint16_t(1)) appends two bytes, in the host's byte order.
    unsigned char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
    return *this;
  }
  BodyBuilder& addText(const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  BodyBuilder& addBytes(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  BodyBuilder& addZeros(size_t count) {
    bytes.insert(bytes.end(), count, 0);
    return *this;
  }
  Bytes bytes;
};

// The record's body as a byte vector.
inline Bytes bodyOf(ISensorData& record) {
  // Stays negative if serialize reports no size, which then gives an empty body.
  int size = -1;
  const auto* data = static_cast<const unsigned char*>(record.serialize(&size));
  return size < 0 ? Bytes() : Bytes(data, data + size);
}

inline bool read(ISensorData& record, const Bytes& body) {
  return record.deserialize(body.data(), static_cast<int>(body.size()));
}

#endif
