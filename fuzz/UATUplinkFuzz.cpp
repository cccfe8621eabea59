// Ground uplinks as they come off the air or out of a peer: the uplink decoder with its dumps (DLAC
// reports, byte rows, radar blocks) over the first 432 bytes, and the frame walk and FIS-B reading
// the weather side does over the package as it is, of any length. The uplink header and every FIS-B
// header are compared whole with ones read here by hand from the bit positions of their layouts: a
// type-0 frame inside the package that holds the header its time option asks for gives that header,
// and its payload is the rest of the frame to the last byte its 9-bit length counts. The walk moves
// forward from frame to frame, each frame's header inside the package; text is cut at its limit.
#include "FuzzSupport.h"
#include "UATUplinkMessage.h"
#include "fisbNexrad.h"
#include "uatUplinkFrames.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace {

// Bits first to first + count - 1, bit 1 the most significant of byte 0.
unsigned bitsOf(const unsigned char* bytes, unsigned first, unsigned count) {
  unsigned value = 0;
  for (unsigned bit = first; bit < first + count; ++bit) value = value << 1 | ((bytes[(bit - 1) / 8] >> (7 - (bit - 1) % 8)) & 1u);
  return value;
}

// Whether two angles are one, seen around the circle of the given span.
bool sameAngle(double a, double b, double span) {
  const double difference = std::fmod(std::fabs(a - b), span);
  return difference < 1e-9 || span - difference < 1e-9;
}

// The station's latitude (23 bits) and longitude (24 bits) in units of 360 / 2^24 degrees, then its
// flags, slot and site.
void checkUplinkHeader(const unsigned char* b, const UATUplinkHeader& header) {
  const double unit = 360.0 / 16777216.0;
  const ChartPosition& at = header.sitePos;
  if (std::fabs(at.latitude) > 90 || at.longitude < 0 || at.longitude >= 360 ||
      !sameAngle(at.latitude, bitsOf(b, 1, 23) * unit, 180) || !sameAngle(at.longitude, bitsOf(b, 24, 24) * unit, 360))
    fuzzFailure("a ground station's position is off the earth or off its bits");
  if (header.positionValid != (bitsOf(b, 48, 1) != 0) || header.utcCoupled != (bitsOf(b, 49, 1) != 0) ||
      header.appDataValid != (bitsOf(b, 51, 1) != 0) || header.slotId != static_cast<int>(bitsOf(b, 52, 5)) ||
      header.tisbSiteId != static_cast<int>(bitsOf(b, 57, 4)))
    fuzzFailure("an uplink header decoded otherwise than its bits");
}

// The APDU header at the start of a frame's data: flags A, G, P, the 11-bit product, flag S, the
// 2-bit time option, then (option 2 and 3) month and day, hours and minutes, (option 1 and 3)
// seconds; whole bytes. False when the frame of `frameLength` bytes cannot hold it.
bool fisbHeaderByHand(const unsigned char* p, size_t frameLength, UATFISBHeader& h) {
  if (frameLength < 4) return false;
  const unsigned option = bitsOf(p, 16, 2);
  h.monthday_valid = option >= 2;
  h.seconds_valid = option == 1 || option == 3;
  const unsigned bits = 17 + (h.monthday_valid ? 9 : 0) + 11 + (h.seconds_valid ? 6 : 0);
  const unsigned size = (bits + 7) / 8;
  if (frameLength < size) return false;
  h.a_flag = static_cast<uint8_t>(bitsOf(p, 1, 1));
  h.g_flag = static_cast<uint8_t>(bitsOf(p, 2, 1));
  h.p_flag = static_cast<uint8_t>(bitsOf(p, 3, 1));
  h.product_id = static_cast<uint16_t>(bitsOf(p, 4, 11));
  h.s_flag = static_cast<uint8_t>(bitsOf(p, 15, 1));
  unsigned bit = 18;
  if (h.monthday_valid) {
    h.month = static_cast<uint8_t>(bitsOf(p, 18, 4));
    h.day = static_cast<uint8_t>(bitsOf(p, 22, 5));
    bit = 27;
  }
  h.hours = static_cast<uint8_t>(bitsOf(p, bit, 5));
  h.minutes = static_cast<uint8_t>(bitsOf(p, bit + 5, 6));
  if (h.seconds_valid) h.seconds = static_cast<uint8_t>(bitsOf(p, bit + 11, 6));
  h.payload = p + size;
  h.length = static_cast<uint16_t>(frameLength - size);
  return true;
}

auto fieldsOf(const UATFISBHeader& h) {
  return std::tie(h.a_flag, h.g_flag, h.p_flag, h.s_flag, h.monthday_valid, h.seconds_valid, h.product_id, h.month,
                  h.day, h.hours, h.minutes, h.seconds, h.length, h.payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> block(data, data + (size < UATUplinkMessage::DATA_BYTES ? size : UATUplinkMessage::DATA_BYTES));
  block.resize(UATUplinkMessage::DATA_BYTES, 0);
  UATUplinkMessage message;
  message.decode(block.data());
  message.describe();

  UATUplinkPackage package;
  package.data.assign(data, data + (size < 2048 ? size : 2048));
  if (package.data.size() <= UAT_FIRST_IFRAME) return 0;
  const unsigned char* bytes = package.data.data();
  const size_t packageSize = package.data.size();
  const UATUplinkHeader uplink = readUATUplinkHeader(package);
  checkUplinkHeader(bytes, uplink);
  uplink.describe();
  for (unsigned offset = UAT_FIRST_IFRAME; offset < packageSize;) {
    if (getUATIFrameType(offset, package) == 0) {
      // The frame: two header bytes, then as many as its 9-bit length says.
      const size_t frameLength = bitsOf(bytes + offset, 1, 9);
      UATFISBHeader header, expected;
      const bool read = readUATFISBHeader(header, offset, package);
      const bool inside = offset + 2 + frameLength <= packageSize;
      if (read != (inside && fisbHeaderByHand(bytes + offset + 2, frameLength, expected)))
        fuzzFailure("a FIS-B header was read against what its frame holds");
      if (read && fieldsOf(header) != fieldsOf(expected)) fuzzFailure("a FIS-B header decoded otherwise than its bits");
      if (read) {
        header.describe();
        if (decodeDlac(header.payload, header.length, dlacAlphabetClean).size() > DLAC_TEXT_LIMIT)
          fuzzFailure("a text product is longer than its limit");
        describeNexrad(header);
      }
    }
    const unsigned next = getNextUATIFrameOffset(offset, package);
    if (next <= offset) fuzzFailure("the frame walk does not move forward");
    if (next < packageSize && next + 1 >= packageSize) fuzzFailure("the frame walk stops at a frame without its header");
    offset = next;
  }
  return 0;
}
