/*
 * Unpacks bit fields from the bytes of a Mode S message into its members with shifts and masks.
 * decodeCommonFields has to run before decodeExtendedSquitter, because the type and subtype it
 * stores choose the decoder there. The altitude reply decoder depends on neither and reads the
 * bytes directly. Members that a chosen path doesn't write keep their earlier values, so the known
 * and valid flags decide what may be used.
 */
#include "modeSFields.h"

#include <cmath>

namespace modes {

namespace {

// Indexed by a 6-bit code: 1 is A, 32 is the space and 48 is 0. All 64 codes have an entry, so a
// masked code can't run past the end.
const char* const IDENTIFICATION_ALPHABET = "?ABCDEFGHIJKLMNOPQRSTUVWXYZ????? ???????????????0123456789??????";

// Each digit's three bits lie scattered over the two bytes. The result is a decimal number with
// digits 0 to 7: b2 = 0x0A and b3 = 0x80 give a = 4 + 2 + 1 and thus 7000.
int squawkOf(int b2, int b3) {
  const int a = ((b3 & 0x80) >> 5) | (b2 & 0x02) | ((b2 & 0x08) >> 3);
  const int b = ((b3 & 0x02) << 1) | ((b3 & 0x08) >> 2) | ((b3 & 0x20) >> 5);
  const int c = ((b2 & 0x01) << 2) | ((b2 & 0x04) >> 1) | ((b2 & 0x10) >> 4);
  const int d = ((b3 & 0x01) << 2) | ((b3 & 0x04) >> 1) | ((b3 & 0x10) >> 4);
  return a * 1000 + b * 100 + c * 10 + d;
}

void decodeIdentification(ModeSMessage& message) {
  const uint8_t* b = message.bytes;
  message.aircraftCategorySet = message.squitterType - 1;
  // Three bytes carry four 6-bit characters, so some codes straddle a byte boundary.
  const int characters[8] = {b[5] >> 2,
                             ((b[5] & 3) << 4) | (b[6] >> 4),
                             ((b[6] & 15) << 2) | (b[7] >> 6),
                             b[7] & 63,
                             b[8] >> 2,
                             ((b[8] & 3) << 4) | (b[9] >> 4),
                             ((b[9] & 15) << 2) | (b[10] >> 6),
                             b[10] & 63};
  for (int k = 0; k < 8; ++k) message.identification[k] = IDENTIFICATION_ALPHABET[characters[k]];
  message.identification[8] = '\0';
}

void decodeAirbornePosition(ModeSMessage& message) {
  const uint8_t* b = message.bytes;
  message.oddFrame = (b[6] & 4) != 0;
  message.timeFlag = (b[6] & 8) != 0;
  // With the Q bit clear the altitude is in 100-foot (Gillham) steps, which are not decoded.
  message.altitudeKnown = (b[5] & 1) != 0;
  // The shift drops the Q bit and joins the 7 bits above it with 4 from the next byte. For 0xC3
  // and 0x82 that is 1560, and 25 * 1560 - 1000 = 38000 feet.
  message.altitude = message.altitudeKnown ? 25 * (((b[5] >> 1) << 4) | (b[6] >> 4)) - 1000 : 0;
  // Both coordinates come out as 17-bit values, 0 to 131071.
  message.rawLatitude = ((b[6] & 3) << 15) | (b[7] << 7) | (b[8] >> 1);
  message.rawLongitude = ((b[8] & 1) << 16) | (b[9] << 8) | b[10];
}

// A velocity field of 0 carries no information; otherwise it is the speed plus 1, in knots, or in
// 4-knot steps for the supersonic subtype.
void decodeGroundVelocity(ModeSMessage& message) {
  const uint8_t* b = message.bytes;
  message.eastWestDirection = (b[5] & 4) >> 2;
  message.eastWestVelocity = ((b[5] & 3) << 8) | b[6];
  message.northSouthDirection = (b[7] & 0x80) >> 7;
  message.northSouthVelocity = ((b[7] & 0x7F) << 3) | (b[8] >> 5);
  message.verticalRateSource = (b[8] & 0x10) >> 4;
  message.verticalRateSign = (b[8] & 0x08) >> 3;
  message.verticalRate = ((b[8] & 7) << 6) | (b[9] >> 2);
  message.climbRateKnown = message.verticalRate != 0;
  // A raw rate of 1 means level flight; 11 with the sign set gives -(11 - 1) * 64 = -640.
  message.climbRate = message.climbRateKnown ? (message.verticalRateSign ? -1 : 1) * (message.verticalRate - 1) * 64 : 0;
  message.velocityKnown = message.eastWestVelocity != 0 && message.northSouthVelocity != 0;
  // Leaves speed, heading and headingValid as they were.
  if (!message.velocityKnown) return;
  const int scale = message.squitterSubtype == 2 ? 4 : 1;
  const int eastWest = (message.eastWestVelocity - 1) * scale * (message.eastWestDirection ? -1 : 1);
  const int northSouth = (message.northSouthVelocity - 1) * scale * (message.northSouthDirection ? -1 : 1);
  message.groundSpeed = static_cast<int>(std::sqrt(static_cast<double>(eastWest * eastWest + northSouth * northSouth)));
  message.headingValid = true;
  message.heading = 0;
  if (message.groundSpeed == 0) return;
  // With east as the first argument the angle runs clockwise from north: due west gives -90, which
  // becomes 270.
  message.heading = static_cast<int>(std::atan2(eastWest, northSouth) * 360.0 / 6.283185307179586);
  if (message.heading < 0) message.heading += 360;
}

void decodeAirHeading(ModeSMessage& message) {
  const uint8_t* b = message.bytes;
  message.headingValid = (b[5] & 4) != 0;
  // The 7-bit value counts steps of 360 / 128 degrees, so 32 is 90. It is stored even when
  // headingValid is false.
  message.heading = static_cast<int>((((b[5] & 3) << 5) | (b[6] >> 3)) * 2.8125);
}

}  // namespace

void decodeCommonFields(ModeSMessage& message) {
  const uint8_t* b = message.bytes;
  message.capability = b[0] & 7;
  message.address = (static_cast<uint32_t>(b[1]) << 16) | (static_cast<uint32_t>(b[2]) << 8) | b[3];
  message.squitterType = b[4] >> 3;
  message.squitterSubtype = b[4] & 7;
  // These fields overlap the address bytes. Which reading applies depends on the downlink format,
  // which isn't checked here.
  message.downlinkRequest = (b[1] >> 3) & 31;
  message.utilityMessage = ((b[1] & 7) << 3) | (b[2] >> 5);
  message.identity = squawkOf(b[2], b[3]);
}

void decodeReplyAltitude(ModeSMessage& message) {
  const int b2 = message.bytes[2];
  const int b3 = message.bytes[3];
  message.metricAltitude = (b3 & 0x40) != 0;
  // Metric altitudes and 100-foot (Gillham) altitudes with the Q bit clear are not decoded.
  message.altitudeKnown = !message.metricAltitude && (b3 & 0x10) != 0;
  if (!message.altitudeKnown) return;
  // Closes the gaps left by the metric and Q bits to form 11 bits. b2 = 5 and b3 = 0x98 give 320 +
  // 32 + 8 = 360, hence 8000 feet.
  const int n = ((b2 & 31) << 6) | ((b3 & 0x80) >> 2) | ((b3 & 0x20) >> 1) | (b3 & 15);
  message.altitude = 25 * n - 1000;
}

void decodeExtendedSquitter(ModeSMessage& message) {
  const int type = message.squitterType;
  if (type >= 1 && type <= 4) return decodeIdentification(message);
  if (type >= 9 && type <= 18) return decodeAirbornePosition(message);
  if (type != 19) return;
  if (message.squitterSubtype == 1 || message.squitterSubtype == 2) return decodeGroundVelocity(message);
  if (message.squitterSubtype == 3 || message.squitterSubtype == 4) decodeAirHeading(message);
}

}  // namespace modes
