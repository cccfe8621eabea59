// Mode S frames demodulated elsewhere (as a sensor unit delivers them): the parity check, the
// address recovery and the field decoders over arbitrary 14-byte frames, one after another, so
// that the recently heard addresses fill. An odd first byte switches two-bit repair on. An extended
// squitter whose parity (computed here by hand, bit by bit, with the 24-bit generator) is sound is
// taken as it came and decodes, every field of it, to what its bits say where the message layout
// numbers them (read here bit by bit, the speed and track checked by their own rules); and a
// squitter written by hand decodes to its address and identification (checked once, before the
// first input).
#include "FuzzSupport.h"
#include "ModeSDecoder.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>

namespace {

// Bits first to first + count - 1 of the message, bit 1 the most significant of byte 0, as the
// message layout numbers them.
int bitsOf(const uint8_t* frame, int first, int count) {
  int value = 0;
  for (int bit = first; bit < first + count; ++bit) value = value << 1 | ((frame[(bit - 1) / 8] >> (7 - (bit - 1) % 8)) & 1);
  return value;
}

// A character of the identification: 1 to 26 letters, 32 a blank, 48 to 57 digits.
char identificationCharacter(int code) {
  if (code >= 1 && code <= 26) return static_cast<char>('A' + code - 1);
  if (code == 32) return ' ';
  if (code >= 48 && code <= 57) return static_cast<char>('0' + code - 48);
  return '?';
}

// The squawk in the identity field (bits 20 to 32: C1 A1 C2 A2 C4 A4 X B1 D1 B2 D2 B4 D4), written
// as its four octal digits read as decimal.
int squawkByHand(const uint8_t* f) {
  const auto digit = [f](int four, int two, int one) { return 4 * bitsOf(f, four, 1) + 2 * bitsOf(f, two, 1) + bitsOf(f, one, 1); };
  return 1000 * digit(25, 23, 21) + 100 * digit(31, 29, 27) + 10 * digit(24, 22, 20) + digit(32, 30, 28);
}

// Velocity over ground (subtypes 1 and 2): the raw fields, the climb rate, and whether speed and
// track are known. The speed is the whole part of the vector's length and the track lies within a
// degree of its direction; both are checked here and then taken from the decoder.
void velocityByHand(const uint8_t* f, ModeSMessage& m, const ModeSMessage& decoded) {
  m.eastWestDirection = bitsOf(f, 46, 1);
  m.eastWestVelocity = bitsOf(f, 47, 10);
  m.northSouthDirection = bitsOf(f, 57, 1);
  m.northSouthVelocity = bitsOf(f, 58, 10);
  m.verticalRateSource = bitsOf(f, 68, 1);
  m.verticalRateSign = bitsOf(f, 69, 1);
  m.verticalRate = bitsOf(f, 70, 9);
  m.climbRateKnown = m.verticalRate != 0;
  if (m.climbRateKnown) m.climbRate = (m.verticalRate - 1) * 64 * (m.verticalRateSign ? -1 : 1);
  m.velocityKnown = m.eastWestVelocity != 0 && m.northSouthVelocity != 0;
  if (!m.velocityKnown) return;
  const int scale = m.squitterSubtype == 2 ? 4 : 1;
  const long east = (m.eastWestVelocity - 1) * scale * (m.eastWestDirection ? -1 : 1);
  const long north = (m.northSouthVelocity - 1) * scale * (m.northSouthDirection ? -1 : 1);
  const long speed = decoded.groundSpeed;
  if (speed < 0 || speed * speed > east * east + north * north || (speed + 1) * (speed + 1) <= east * east + north * north)
    fuzzFailure("a ground speed is not the whole part of its vector's length");
  m.groundSpeed = decoded.groundSpeed;
  m.headingValid = true;
  if (east == 0 && north == 0) return;
  const double track = std::atan2(static_cast<double>(east), static_cast<double>(north)) * 45.0 / std::atan(1.0);
  const double off = std::fmod(std::fabs(decoded.heading - track), 360.0);
  if (decoded.heading < 0 || decoded.heading >= 360 || std::fmin(off, 360.0 - off) >= 1.0 + 1e-9)
    fuzzFailure("a track lies more than a degree off its vector's direction");
  m.heading = decoded.heading;
}

// What a sound extended squitter decodes to, field by field from its bits.
ModeSMessage squitterByHand(const uint8_t* f, const ModeSMessage& decoded) {
  ModeSMessage m;
  std::memcpy(m.bytes, f, ModeSMessage::BYTES);
  m.bits = ModeSMessage::LONG_BITS;
  m.downlinkFormat = 17;
  m.crcOk = true;
  m.parity = static_cast<uint32_t>(bitsOf(f, 89, 24));
  m.capability = bitsOf(f, 6, 3);
  m.address = static_cast<uint32_t>(bitsOf(f, 9, 24));
  // The fields of the other formats, read over the address as every format's are.
  m.downlinkRequest = bitsOf(f, 9, 5);
  m.utilityMessage = bitsOf(f, 14, 6);
  m.identity = squawkByHand(f);
  m.squitterType = bitsOf(f, 33, 5);
  m.squitterSubtype = bitsOf(f, 38, 3);
  const int type = m.squitterType;
  if (type >= 1 && type <= 4) {
    m.aircraftCategorySet = type - 1;
    for (int k = 0; k < 8; ++k) m.identification[k] = identificationCharacter(bitsOf(f, 41 + 6 * k, 6));
  } else if (type >= 9 && type <= 18) {
    // The 12-bit altitude: its Q bit (48) set means 25-foot steps from -1000 feet in the other 11.
    m.altitudeKnown = bitsOf(f, 48, 1) != 0;
    if (m.altitudeKnown) m.altitude = 25 * (bitsOf(f, 41, 7) << 4 | bitsOf(f, 49, 4)) - 1000;
    m.timeFlag = bitsOf(f, 53, 1) != 0;
    m.oddFrame = bitsOf(f, 54, 1) != 0;
    m.rawLatitude = bitsOf(f, 55, 17);
    m.rawLongitude = bitsOf(f, 72, 17);
  } else if (type == 19 && (m.squitterSubtype == 1 || m.squitterSubtype == 2)) {
    velocityByHand(f, m, decoded);
  } else if (type == 19 && (m.squitterSubtype == 3 || m.squitterSubtype == 4)) {
    // The heading's upper seven bits in steps of 360 / 128 degrees, whole degrees.
    m.headingValid = bitsOf(f, 46, 1) != 0;
    m.heading = bitsOf(f, 47, 7) * 45 / 16;
  }
  return m;
}

auto fieldsOf(const ModeSMessage& m) {
  return std::tie(m.bits, m.downlinkFormat, m.crcOk, m.parity, m.repairedBits, m.address, m.phaseCorrected,
                  m.capability, m.squitterType, m.squitterSubtype, m.altitudeKnown, m.altitude, m.metricAltitude,
                  m.identity, m.downlinkRequest, m.utilityMessage, m.aircraftCategorySet, m.oddFrame, m.timeFlag,
                  m.rawLatitude, m.rawLongitude, m.eastWestDirection, m.eastWestVelocity, m.northSouthDirection,
                  m.northSouthVelocity, m.verticalRateSource, m.verticalRateSign, m.verticalRate, m.velocityKnown,
                  m.groundSpeed, m.heading, m.headingValid, m.climbRateKnown, m.climbRate);
}

bool sameMessage(const ModeSMessage& a, const ModeSMessage& b) {
  return fieldsOf(a) == fieldsOf(b) && std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0 &&
         std::memcmp(a.identification, b.identification, sizeof a.identification) == 0;
}

// The remainder of the first 88 bits and the 24 parity bits divided by the generator 0x1FFF409:
// zero for a sound long message.
uint32_t longMessageSyndrome(const uint8_t* frame) {
  uint32_t remainder = 0;
  for (int bit = 0; bit < ModeSMessage::LONG_BITS; ++bit) {
    const uint32_t in = (frame[bit / 8] >> (7 - bit % 8)) & 1u;
    remainder = remainder << 1 | in;
    if (remainder & 0x1000000u) remainder ^= 0x1FFF409u;
  }
  return remainder & 0xFFFFFFu;
}

// An identification squitter written here from the message layout: address ABC123, category set A,
// the callsign TEST1234 in the 6-bit alphabet, its parity computed as above.
void checkKnownSquitter() {
  const uint8_t known[ModeSMessage::BYTES] = {0x8D, 0xAB, 0xC1, 0x23, 0x20, 0x50, 0x54,
                                              0xD4, 0xC7, 0x2C, 0xF4, 0x7D, 0x7F, 0x16};
  if (longMessageSyndrome(known) != 0) fuzzFailure("the known squitter's parity is not sound by hand");
  ModeSDecoder decoder;
  const ModeSMessage message = decoder.decode(known, 0);
  if (!message.crcOk || message.address != 0xABC123 || message.downlinkFormat != 17)
    fuzzFailure("the known squitter decodes to another address");
  if (std::string(message.identification).rfind("TEST1234", 0) != 0)
    fuzzFailure("the known squitter decodes to another identification");
}

FuzzSetUp knownSquitter(&checkKnownSquitter);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ModeSDecoder::Switches switches;
  switches.twoBitRepair = size > 0 && (data[0] & 1) != 0;
  ModeSDecoder decoder(switches);
  for (size_t at = 0; at < size; at += ModeSMessage::BYTES) {
    uint8_t frame[ModeSMessage::BYTES] = {};
    std::memcpy(frame, data + at, size - at < sizeof frame ? size - at : sizeof frame);
    const ModeSMessage message = decoder.decode(frame, static_cast<uint32_t>(at));
    if ((frame[0] >> 3) != 17 || longMessageSyndrome(frame) != 0) continue;
    if (!message.crcOk || message.repairedBits != -1 || std::memcmp(message.bytes, frame, sizeof frame) != 0)
      fuzzFailure("a sound extended squitter was not taken as it came");
    if (!sameMessage(message, squitterByHand(frame, message)))
      fuzzFailure("a sound extended squitter decoded otherwise than its bits");
  }
  return 0;
}
