// Corrected UAT aircraft messages as they come off the air: the message decoder, its text dump and
// the traffic target made of them, over arbitrary blocks of 0 to 40 bytes. The whole message is
// compared with one written here by hand from the bit positions of the message layout (header,
// state vector, mode status, auxiliary state vector, each only when the block holds it), so a
// decoder that shifts, masks, scales or signs a field wrongly shows; the position, speed and track
// are checked by their own rules (the same angle around the circle, the whole part of the vector's
// length, within a degree of its direction) and then taken from the decoder.
#include "ADSB978.h"
#include "FuzzSupport.h"
#include "UATAdsbMessage.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

namespace {

// Bits first to first + count - 1 of the message, bit 1 the most significant of byte 0.
uint32_t uatFuzzBits(const uint8_t* data, unsigned first, unsigned count) {
  uint32_t value = 0;
  for (unsigned bit = first; bit < first + count; ++bit)
    value = value << 1 | ((data[(bit - 1) / 8] >> (7 - (bit - 1) % 8)) & 1u);
  return value;
}

bool uatFuzzBit(const uint8_t* data, unsigned bit) { return uatFuzzBits(data, bit, 1) != 0; }

// Whether two angles are one, seen around the circle of the given span, within `within` degrees.
bool sameAngle(double a, double b, double span, double within = 1e-9) {
  const double difference = std::fmod(std::fabs(a - b), span);
  return difference < within || span - difference < within;
}

// A 12-bit altitude code: 25-foot steps from -1000 feet, code 1 the lowest.
int altitudeOfCode(uint32_t code) { return 25 * static_cast<int>(code) - 1025; }

// A velocity field: a sign bit, then a 10-bit magnitude of the speed plus one.
void velocityByHand(const uint8_t* data, unsigned signBit, int scale, bool& valid, int16_t& velocity) {
  const int magnitude = static_cast<int>(uatFuzzBits(data, signBit + 1, 10));
  valid = magnitude != 0;
  if (valid) velocity = static_cast<int16_t>((magnitude - 1) * scale * (uatFuzzBit(data, signBit) ? -1 : 1));
}

void airborneByHand(const uint8_t* data, UATAdsbMessage& m, const UATAdsbMessage& decoded) {
  const int scale = m.airGroundState == 1 ? 4 : 1;
  velocityByHand(data, 100, scale, m.northVelocityValid, m.northVelocity);
  velocityByHand(data, 111, scale, m.eastVelocityValid, m.eastVelocity);
  if (m.northVelocityValid && m.eastVelocityValid) {
    const long north = m.northVelocity, east = m.eastVelocity;
    const long speed = decoded.speed;
    if (speed * speed > north * north + east * east || (speed + 1) * (speed + 1) <= north * north + east * east)
      fuzzFailure("a speed is not the whole part of its vector's length");
    m.speedValid = true;
    m.speed = decoded.speed;
    if (north != 0 || east != 0) {
      const double direction = std::atan2(static_cast<double>(east), static_cast<double>(north)) * 45.0 / std::atan(1.0);
      if (decoded.track >= 360 || !sameAngle(decoded.track + 0.5, direction, 360, 0.5 + 1e-9))
        fuzzFailure("a track lies more than a degree off its vector's direction");
      m.trackType = UATAdsbMessage::TRACK_ANGLE;
      m.track = decoded.track;
    }
  }
  // The vertical rate: source bit (barometric when set), sign bit (down when set), 9-bit magnitude
  // of the rate in 64-foot-a-minute steps plus one.
  const int rate = static_cast<int>(uatFuzzBits(data, 124, 9));
  if (rate != 0) {
    m.verticalRateSource = uatFuzzBit(data, 122) ? 1 : 2;
    m.verticalRate = static_cast<int16_t>((rate - 1) * 64 * (uatFuzzBit(data, 123) ? -1 : 1));
  }
}

void onGroundByHand(const uint8_t* data, UATAdsbMessage& m) {
  static const double widths[16] = {11.5, 23, 28.5, 34, 33, 38, 39.5, 45, 45, 52, 59.5, 67, 72.5, 80, 80, 90};
  const int groundSpeed = static_cast<int>(uatFuzzBits(data, 101, 10));
  if (uatFuzzBits(data, 100, 11) != 0) {
    m.speedValid = true;
    m.speed = static_cast<uint16_t>(groundSpeed - 1);
  }
  m.trackType = static_cast<int>(uatFuzzBits(data, 111, 2));
  if (m.trackType != UATAdsbMessage::TRACK_NONE) m.track = static_cast<uint16_t>(uatFuzzBits(data, 113, 9) * 360 / 512);
  m.dimensionsValid = true;
  const unsigned code = uatFuzzBits(data, 122, 4);
  m.length = 15 + 10 * (code / 2);
  m.width = widths[code];
  m.positionOffset = uatFuzzBit(data, 126);
}

void stateVectorByHand(const uint8_t* data, UATAdsbMessage& m, const UATAdsbMessage& decoded) {
  m.hasStateVector = true;
  m.nic = static_cast<uint8_t>(uatFuzzBits(data, 93, 4));
  // Latitude: 23 bits, longitude: 24 bits, both in units of 360 / 2^24 degrees.
  const double unit = 360.0 / 16777216.0;
  const uint32_t latitude = uatFuzzBits(data, 33, 23), longitude = uatFuzzBits(data, 56, 24);
  m.positionValid = m.nic != 0 || latitude != 0 || longitude != 0;
  if (m.positionValid) {
    if (std::fabs(decoded.latitude) > 90 || std::fabs(decoded.longitude) > 180)
      fuzzFailure("a position decoded outside the earth's range");
    if (!sameAngle(decoded.latitude, latitude * unit, 180) || !sameAngle(decoded.longitude, longitude * unit, 360))
      fuzzFailure("a position decoded otherwise than its bits");
    m.latitude = decoded.latitude;
    m.longitude = decoded.longitude;
  }
  const uint32_t altitude = uatFuzzBits(data, 81, 12);
  if (altitude != 0) {
    m.altitude = altitudeOfCode(altitude);
    m.altitudeType = uatFuzzBit(data, 80) ? UATAdsbMessage::GEOMETRIC : UATAdsbMessage::BAROMETRIC;
  }
  m.airGroundState = static_cast<int>(uatFuzzBits(data, 97, 2));
  if (m.airGroundState <= 1) airborneByHand(data, m, decoded);
  if (m.airGroundState == 2) onGroundByHand(data, m);
  if (m.addressQualifier == 2 || m.addressQualifier == 3) {
    m.tisbSiteId = static_cast<uint8_t>(uatFuzzBits(data, 133, 4));
  } else {
    m.utcCoupled = uatFuzzBit(data, 133);
  }
}

// A base-40 character of the call sign: digits, letters, two blanks, two full stops.
char base40Character(unsigned digit) {
  if (digit < 10) return static_cast<char>('0' + digit);
  if (digit < 36) return static_cast<char>('A' + digit - 10);
  return digit < 38 ? ' ' : '.';
}

void modeStatusByHand(const uint8_t* data, UATAdsbMessage& m) {
  m.hasModeStatus = true;
  // Three 16-bit words of three base-40 digits each, the first digit the emitter category.
  std::string digits;
  for (unsigned word = 0; word < 3; ++word) {
    unsigned value = uatFuzzBits(data, 137 + 16 * word, 16);
    char three[3];
    for (int k = 2; k >= 0; --k, value /= 40) three[k] = static_cast<char>(value % 40);
    digits.append(three, 3);
  }
  m.emitterCategory = static_cast<uint8_t>(digits[0]);
  std::string callsign;
  for (size_t k = 1; k < digits.size(); ++k) callsign += base40Character(static_cast<unsigned>(digits[k]));
  callsign.erase(callsign.find_last_not_of(' ') + 1);
  std::memcpy(m.callsign, callsign.c_str(), callsign.size() + 1);
  m.emergencyStatus = static_cast<uint8_t>(uatFuzzBits(data, 185, 3));
  m.uatVersion = static_cast<uint8_t>(uatFuzzBits(data, 188, 3));
  m.sil = static_cast<uint8_t>(uatFuzzBits(data, 191, 2));
  m.transmitMso = static_cast<uint8_t>(uatFuzzBits(data, 193, 6));
  m.nacp = static_cast<uint8_t>(uatFuzzBits(data, 201, 4));
  m.nacv = static_cast<uint8_t>(uatFuzzBits(data, 205, 3));
  m.nicBaro = static_cast<uint8_t>(uatFuzzBits(data, 208, 1));
  m.cdti = uatFuzzBit(data, 209);
  m.acas = uatFuzzBit(data, 210);
  m.acasRaActive = uatFuzzBit(data, 211);
  m.identActive = uatFuzzBit(data, 212);
  m.atcServices = uatFuzzBit(data, 213);
  m.headingType = uatFuzzBit(data, 214) ? 1 : 2;
  if (!callsign.empty()) m.callsignType = uatFuzzBit(data, 215) ? UATAdsbMessage::CALLSIGN : UATAdsbMessage::SQUAWK;
}

// The secondary altitude is of the other kind than the state vector's.
void auxiliaryByHand(const uint8_t* data, UATAdsbMessage& m) {
  m.hasAuxiliaryStateVector = true;
  const uint32_t code = uatFuzzBits(data, 233, 12);
  if (code == 0) return;
  m.secondaryAltitude = altitudeOfCode(code);
  m.secondaryAltitudeType = uatFuzzBit(data, 80) ? UATAdsbMessage::BAROMETRIC : UATAdsbMessage::GEOMETRIC;
}

// The message the block carries and whether it held every element its payload type has.
bool messageByHand(const uint8_t* data, unsigned length, UATAdsbMessage& m, const UATAdsbMessage& decoded) {
  if (length < 4) return false;
  m.payloadType = static_cast<uint8_t>(uatFuzzBits(data, 1, 5));
  m.addressQualifier = static_cast<int>(uatFuzzBits(data, 6, 3));
  m.address = uatFuzzBits(data, 9, 24);
  const unsigned type = m.payloadType;
  if (type >= 11) return true;
  if (length < 17) return false;
  stateVectorByHand(data, m, decoded);
  if (type == 1 || type == 3) {
    if (length < 27) return false;
    modeStatusByHand(data, m);
  }
  if (type == 1 || type == 2 || type == 5 || type == 6) {
    if (length < 31) return false;
    auxiliaryByHand(data, m);
  }
  return true;
}

auto fieldsOf(const UATAdsbMessage& m) {
  return std::tie(m.hasStateVector, m.hasModeStatus, m.hasAuxiliaryStateVector, m.positionValid, m.northVelocityValid,
                  m.eastVelocityValid, m.speedValid, m.dimensionsValid, m.payloadType, m.addressQualifier, m.address,
                  m.latitude, m.longitude, m.altitudeType, m.altitude, m.nic, m.airGroundState, m.northVelocity,
                  m.eastVelocity, m.trackType, m.track, m.speed, m.verticalRateSource, m.verticalRate, m.length,
                  m.width, m.positionOffset, m.utcCoupled, m.tisbSiteId, m.emitterCategory, m.callsignType,
                  m.emergencyStatus, m.uatVersion, m.sil, m.transmitMso, m.nacp, m.nacv, m.nicBaro, m.cdti, m.acas,
                  m.acasRaActive, m.identActive, m.atcServices, m.headingType, m.secondaryAltitudeType,
                  m.secondaryAltitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const unsigned length = static_cast<unsigned>(size < 40 ? size : 40);
  UATAdsbMessage message;
  const bool whole = message.decode(data, length);
  UATAdsbMessage expected;
  if (whole != messageByHand(data, length, expected, message)) fuzzFailure("a block was taken as whole against its length");
  if (fieldsOf(message) != fieldsOf(expected) || std::memcmp(message.callsign, expected.callsign, sizeof expected.callsign) != 0)
    fuzzFailure("a message decoded otherwise than its bits");
  message.describe();
  TrafficElement target;
  ADSB978::fillTrafficElement(target, data, length);
  return 0;
}
