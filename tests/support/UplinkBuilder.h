#ifndef VANTREL_TEST_UPLINKBUILDER_H
#define VANTREL_TEST_UPLINKBUILDER_H

// UAT ground uplinks for the tests: the 8-byte header, information frames, FIS-B APDU headers and
// DLAC text, written bit by bit.

#include "UATUplink_Data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uplinkbuilder {

// Appends bits most significant first.
class BitWriter {
 public:
  BitWriter& put(uint32_t value, int count) {
    for (int k = count - 1; k >= 0; --k) {
      if (bits % 8 == 0) bytes.push_back(0);
      if ((value >> k) & 1) bytes.back() |= static_cast<uint8_t>(0x80 >> (bits % 8));
      ++bits;
    }
    return *this;
  }
  std::vector<uint8_t> bytes;
  int bits = 0;
};

// An APDU header: flags clear, the product, the time option and its fields (month 12, day 24,
// 13:45:59 as far as the option has them).
inline std::vector<uint8_t> apduHeader(int product, int option) {
  BitWriter w;
  w.put(0, 3).put(static_cast<uint32_t>(product), 11).put(0, 1).put(static_cast<uint32_t>(option), 2);
  if (option >= 2) w.put(12, 4).put(24, 5);
  w.put(13, 5).put(45, 6);
  if (option == 1 || option == 3) w.put(59, 6);
  return w.bytes;
}

// DLAC codes of a text: letters, digits, blanks, punctuation and line feeds.
inline std::vector<int> dlacCodes(const std::string& text) {
  std::vector<int> codes;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') codes.push_back(c - 'A' + 1);
    else if (c == '\n') codes.push_back(30);
    else if (c == '|') codes.push_back(31);
    else codes.push_back(c);  // blank and "!" to "?" are their own codes
  }
  return codes;
}

inline std::vector<uint8_t> dlacBytes(const std::vector<int>& codes) {
  BitWriter w;
  for (int code : codes) w.put(static_cast<uint32_t>(code), 6);
  return w.bytes;
}

// A type-0 frame carrying a DLAC text product.
inline std::vector<uint8_t> textFrame(int product, const std::string& text) {
  std::vector<uint8_t> data = apduHeader(product, 0);
  const std::vector<uint8_t> payload = dlacBytes(dlacCodes(text));
  data.insert(data.end(), payload.begin(), payload.end());
  return data;
}

// An uplink package: the header of a ground station at 45 N 10 E, application data valid, slot 5,
// then the frames (type, data) and zeros up to 432 bytes unless `exact`.
inline UATUplinkPackage uplinkPackage(const std::vector<std::pair<int, std::vector<uint8_t>>>& frames,
                                      bool exact = false) {
  BitWriter w;
  w.put(2097152, 23).put(466034, 24).put(1, 1).put(0, 1).put(0, 1).put(1, 1).put(5, 5).put(3, 4).put(0, 4);
  for (const auto& [type, data] : frames) {
    w.put(static_cast<uint32_t>(data.size()), 9).put(0, 3).put(static_cast<uint32_t>(type), 4);
    for (uint8_t byte : data) w.put(byte, 8);
  }
  UATUplinkPackage package;
  package.data = w.bytes;
  if (!exact && package.data.size() < 432) package.data.resize(432, 0);
  return package;
}

}  // namespace uplinkbuilder

#endif
