// Corrected UAT aircraft messages as they come off the air: the message decoder, its text dump and
// the traffic target made of them, over arbitrary blocks of 0 to 40 bytes. The header (payload type,
// address qualifier, address) and the state vector's position and altitude are read here by hand
// from the message's bit positions, so a decoder that shifts, masks or scales a field wrongly shows.
#include "ADSB978.h"
#include "FuzzSupport.h"
#include "UATAdsbMessage.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Bits first to first + count - 1 of the message, bit 1 the most significant of byte 0.
uint32_t uatFuzzBits(const uint8_t* data, unsigned first, unsigned count) {
  uint32_t value = 0;
  for (unsigned bit = first; bit < first + count; ++bit)
    value = value << 1 | ((data[(bit - 1) / 8] >> (7 - (bit - 1) % 8)) & 1u);
  return value;
}

// Whether two angles are one, seen around the circle of the given span.
bool sameAngle(double a, double b, double span) {
  const double difference = std::fmod(std::fabs(a - b), span);
  return difference < 1e-9 || span - difference < 1e-9;
}

void checkMessage(const uint8_t* data, unsigned length, const UATAdsbMessage& message) {
  if (length < 4) return;
  if (message.payloadType != uatFuzzBits(data, 1, 5) || message.addressQualifier != static_cast<int>(uatFuzzBits(data, 6, 3)) ||
      message.address != uatFuzzBits(data, 9, 24))
    fuzzFailure("the header decoded otherwise than its bits");
  if (!message.hasStateVector) return;
  if (message.positionValid) {
    // Latitude: 23 bits, longitude: 24 bits, both in units of 360 / 2^24 degrees.
    const double unit = 360.0 / 16777216.0;
    const double latitude = uatFuzzBits(data, 33, 23) * unit;
    const double longitude = uatFuzzBits(data, 56, 24) * unit;
    if (std::fabs(message.latitude) > 90 || std::fabs(message.longitude) > 180)
      fuzzFailure("a position decoded outside the earth's range");
    if (!sameAngle(message.latitude, latitude, 180) || !sameAngle(message.longitude, longitude, 360))
      fuzzFailure("a position decoded otherwise than its bits");
  }
  // Altitude: 12 bits in 25-foot steps from -1000 feet, 0 for none.
  const uint32_t code = uatFuzzBits(data, 81, 12);
  if ((code != 0) != (message.altitudeType != UATAdsbMessage::ALTITUDE_INVALID) ||
      (code != 0 && message.altitude != 25 * static_cast<int>(code) - 1025))
    fuzzFailure("an altitude decoded otherwise than its bits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const unsigned length = static_cast<unsigned>(size < 40 ? size : 40);
  UATAdsbMessage message;
  message.decode(data, length);
  checkMessage(data, length, message);
  message.describe();
  TrafficElement target;
  ADSB978::fillTrafficElement(target, data, length);
  return 0;
}
