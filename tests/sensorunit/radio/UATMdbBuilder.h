/*
 * Builds a UAT ADS-B message block in memory so that a test can give the decoder known field
 * values. The constructor fills in the header, and the chained setters all write through set()
 * into the shared `bytes`, which is public. decoded() runs UATAdsbMessage over the bytes as they
 * stand, so the setters have to come first.
 */
#ifndef VANTREL_TEST_UATMDBBUILDER_H
#define VANTREL_TEST_UATMDBBUILDER_H

// UAT ADS-B message blocks built field by field for the tests.

#include "UATAdsbMessage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uatsynth {

// A UAT message block built field by field; bit 0 is the most significant bit of byte 0.
class UatMdbBuilder {
 public:
  UatMdbBuilder(int payloadType, int qualifier, uint32_t address, size_t length = 34) : bytes(length, 0) {
    set(0, 5, static_cast<uint32_t>(payloadType));
    set(5, 3, static_cast<uint32_t>(qualifier));
    set(8, 24, address);
  }
  // Writes the low `count` bits of `value`, highest first. Zero bits are cleared too, so a field
  // can be written twice; first + count must not pass the block's end.
  UatMdbBuilder& set(int first, int count, uint32_t value) {
    for (int k = 0; k < count; ++k) {
      const int bit = first + k;
      const bool one = (value >> (count - 1 - k)) & 1;
      if (one) bytes[bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
      else bytes[bit / 8] &= static_cast<uint8_t>(~(0x80 >> (bit % 8)));
    }
    return *this;
  }
  UatMdbBuilder& latitude(uint32_t raw) { return set(32, 23, raw); }
  UatMdbBuilder& longitude(uint32_t raw) { return set(55, 24, raw); }
  UatMdbBuilder& altitudeCode(uint32_t code, bool geometric = false) { return set(79, 1, geometric).set(80, 12, code); }
  UatMdbBuilder& airGround(uint32_t state) { return set(96, 2, state); }
  UatMdbBuilder& north(uint32_t magnitude, bool south = false) { return set(99, 1, south).set(100, 10, magnitude); }
  UatMdbBuilder& east(uint32_t magnitude, bool west = false) { return set(110, 1, west).set(111, 10, magnitude); }
  UatMdbBuilder& callsign(const std::string& eight, bool isCallsign = true) {
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
    int digits[9] = {1};
    for (int k = 0; k < 8; ++k) digits[k + 1] = static_cast<int>(alphabet.find(eight[k]));
    // Each word packs three base-40 digits, and the fixed leading 1 shares the first word with two
    // characters: "N1" gives 1 * 1600 + 23 * 40 + 1 = 2521.
    for (int word = 0; word < 3; ++word) {
      set(136 + 16 * word, 16, static_cast<uint32_t>(digits[3 * word] * 1600 + digits[3 * word + 1] * 40 + digits[3 * word + 2]));
    }
    return set(214, 1, isCallsign);
  }
  UATAdsbMessage decoded(size_t length = 0) const {
    UATAdsbMessage message;
    message.decode(bytes.data(), static_cast<unsigned>(length ? length : bytes.size()));
    return message;
  }

  std::vector<uint8_t> bytes;
};

}  // namespace uatsynth

#endif
