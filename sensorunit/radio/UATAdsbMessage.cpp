/*
 * Unpacks the bit fields of a UAT ADS-B message into plain values and prints them as text. decode
 * reads the header, then lets the payload type choose which element decoders run. Those index the
 * frame without checking its length, so they rely on decode having tested it first.
 * decodeStateVector finds the air/ground state and passes the bytes that depend on it to
 * decodeAirborne or decodeOnGround. The describe methods consult the flags and type fields set on
 * the way before printing values such as position and altitude.
 */
#include "UATAdsbMessage.h"

#include "appendFormatted.h"

#include <cmath>
#include <cstdio>

namespace {

// Each minimum is one more than the highest frame index its decoder reads: 16, 26 and 30.
constexpr unsigned kUatStateVectorBytes = 17;
constexpr unsigned kUatModeStatusBytes = 27;
constexpr unsigned kUatAuxiliaryBytes = 31;
constexpr double kUatPi = 3.141592653589793;

const double kUatDimensionWidths[16] = {11.5, 23, 28.5, 34, 33, 38, 39.5, 45, 45, 52, 59.5, 67, 72.5, 80, 80, 90};
// Holds 40 characters, so a base-40 digit can index it directly; digits 36 and 37 both give a
// blank.
const char kUatBase40Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ  ..";

const char* const kUatAddressQualifierNames[8] = {
    "ICAO address via ADS-B", "reserved (national use)", "ICAO address via TIS-B", "TIS-B track file address",
    "Vehicle address",        "Fixed ADS-B Beacon Address", "reserved (6)",         "reserved (7)"};
const char* const kUatEmergencyNames[8] = {"No emergency",         "General emergency",
                                           "Lifeguard / Medical emergency", "Minimum fuel",
                                           "No communications",    "Unlawful interference",
                                           "Downed aircraft",      "reserved"};
// Covers 0 to 21 only, while the base-40 digit behind the category can reach 39, so
// describeModeStatus checks the range before indexing.
const char* const kUatEmitterNames[22] = {"No information",
                                          "Light <= 7000kg",
                                          "Medium Wake 7000-34000kg",
                                          "Medium Wake 34000-136000kg",
                                          "Medium Wake High Vortex 34000-136000kg",
                                          "Heavy >= 136000kg",
                                          "Highly Maneuverable",
                                          "Rotorcraft",
                                          "reserved (8)",
                                          "Glider/Sailplane",
                                          "Lighter than air",
                                          "Parachutist / sky diver",
                                          "Ultra light / hang glider / paraglider",
                                          "reserved (13)",
                                          "UAV",
                                          "Space / transatmospheric",
                                          "reserved (16)",
                                          "Emergency vehicle",
                                          "Service vehicle",
                                          "Point obstacle",
                                          "Cluster obstacle",
                                          "Line obstacle"};

// A 23- or 24-bit angle code as degrees: 2^24 is a full turn, codes past `fold` count backwards.
double uatAngleOf(uint32_t raw, double fold, double turn) {
  // The same scale serves both fields, as a 23-bit latitude spans just 180 degrees. Latitude code
  // 0x600000 gives 135, which is past 90 and becomes -45; longitude code 0xC00000 gives 270 and
  // becomes -90.
  const double degrees = raw * 360.0 / 16777216.0;
  return degrees > fold ? degrees - turn : degrees;
}

}  // namespace

// Works in stages and stops at the first one the length cannot cover. With type 1 and 28 bytes,
// the state vector and mode status are filled, then the result is false because the auxiliary
// element needs 31. The reset comes first, so no value of an earlier message survives.
bool UATAdsbMessage::decode(const unsigned char* frame, unsigned length) {
  *this = UATAdsbMessage();
  if (length < 4) return false;
  payloadType = frame[0] >> 3;
  addressQualifier = frame[0] & 7;
  address = static_cast<uint32_t>(frame[1]) << 16 | frame[2] << 8 | frame[3];
  // Types 11 and up succeed with only the header decoded; hasStateVector stays false, so describe
  // prints the header alone.
  if (payloadType >= 11) return true;

  if (length < kUatStateVectorBytes) return false;
  decodeStateVector(frame);
  const bool modeStatus = payloadType == 1 || payloadType == 3;
  const bool auxiliary = payloadType == 1 || payloadType == 2 || payloadType == 5 || payloadType == 6;
  if (modeStatus) {
    if (length < kUatModeStatusBytes) return false;
    decodeModeStatus(frame);
  }
  if (auxiliary) {
    if (length < kUatAuxiliaryBytes) return false;
    decodeAuxiliaryStateVector(frame);
  }
  return true;
}

void UATAdsbMessage::decodeStateVector(const unsigned char* frame) {
  hasStateVector = true;
  nic = frame[11] & 15;
  const uint32_t rawLatitude = static_cast<uint32_t>(frame[4]) << 15 | frame[5] << 7 | frame[6] >> 1;
  const uint32_t rawLongitude =
      static_cast<uint32_t>(frame[6] & 1) << 23 | frame[7] << 15 | frame[8] << 7 | frame[9] >> 1;
  // All three being zero means no position was sent. A point at exactly 0, 0 still counts when nic
  // is not zero.
  if (nic != 0 || rawLatitude != 0 || rawLongitude != 0) {
    positionValid = true;
    latitude = uatAngleOf(rawLatitude, 90, 180);
    longitude = uatAngleOf(rawLongitude, 180, 360);
  }
  const int altitudeCode = frame[10] << 4 | frame[11] >> 4;
  // Code 0 means no altitude, so the scale starts at code 1 for -1000 ft; code 41 gives 0 ft and
  // code 4095 gives 101350 ft.
  if (altitudeCode != 0) {
    altitude = 25 * altitudeCode - 1025;
    altitudeType = (frame[9] & 1) ? GEOMETRIC : BAROMETRIC;
  }
  airGroundState = frame[12] >> 6;
  // State 3 matches neither branch, so velocity, track and dimensions keep their defaults.
  // airGroundState must be set before this call, because decodeAirborne takes its velocity scale
  // from it.
  if (airGroundState <= 1) decodeAirborne(frame);
  if (airGroundState == 2) decodeOnGround(frame);
  // The low four bits of frame[16] are shared: the two TIS-B qualifiers use them as a site number,
  // the others use one of them as the UTC flag.
  if (addressQualifier == 2 || addressQualifier == 3) {
    tisbSiteId = frame[16] & 15;
  } else {
    utcCoupled = (frame[16] & 0x08) != 0;
  }
}

// Turns two signed velocity components into track and speed, then reads the vertical rate.
// Magnitudes are sent plus one, so 0 can mean unavailable and 1 means zero.
void UATAdsbMessage::decodeAirborne(const unsigned char* frame) {
  // Magnitude 301 gives 300 kt subsonic and 1200 kt supersonic. The largest result, 1022 * 4 =
  // 4088, fits int16_t.
  const int scale = airGroundState == 1 ? 4 : 1;
  const int northMagnitude = (frame[12] & 0x0f) << 6 | frame[13] >> 2;
  const int eastMagnitude = (frame[13] & 1) << 9 | frame[14] << 1 | frame[15] >> 7;
  if (northMagnitude != 0) {
    northVelocityValid = true;
    northVelocity = static_cast<int16_t>(((frame[12] & 0x10) ? -(northMagnitude - 1) : northMagnitude - 1) * scale);
  }
  if (eastMagnitude != 0) {
    eastVelocityValid = true;
    eastVelocity = static_cast<int16_t>(((frame[13] & 0x02) ? -(eastMagnitude - 1) : eastMagnitude - 1) * scale);
  }
  if (northVelocityValid && eastVelocityValid) {
    // With both components zero there is no direction, so the track stays unset while the speed is
    // still a valid 0.
    if (northVelocity != 0 || eastVelocity != 0) {
      trackType = TRACK_ANGLE;
      // atan2 measures counterclockwise from east, a track clockwise from north. Subtracting from
      // 450 converts one to the other and keeps the value positive for the remainder: due east
      // gives 450 and so 90; equal south and west speeds give 450 + 135 = 585 and so 225.
      track = static_cast<uint16_t>(static_cast<int>(450 - std::atan2(northVelocity, eastVelocity) * 180 / kUatPi) % 360);
    }
    speedValid = true;
    speed = static_cast<uint16_t>(std::sqrt(northVelocity * northVelocity + eastVelocity * eastVelocity));
  }
  const int rateMagnitude = (frame[15] & 0x1f) << 4 | frame[16] >> 4;
  if (rateMagnitude != 0) {
    // Steps of 64 ft/min: magnitude 11 gives 640, and the top value 511 gives 32640, which still
    // fits int16_t.
    verticalRate = static_cast<int16_t>(((frame[15] & 0x20) ? -1 : 1) * (rateMagnitude - 1) * 64);
    verticalRateSource = (frame[15] & 0x40) ? 1 : 2;
  }
}

void UATAdsbMessage::decodeOnGround(const unsigned char* frame) {
  const int groundSpeed = (frame[12] & 0x1f) << 6 | frame[13] >> 2;
  if (groundSpeed != 0) {
    speedValid = true;
    speed = static_cast<uint16_t>((groundSpeed & 1023) - 1);
  }
  trackType = frame[13] & 3;
  if (trackType != TRACK_NONE) track = static_cast<uint16_t>(((frame[14] << 1 | frame[15] >> 7) * 360) / 512);
  dimensionsValid = true;
  // The upper three bits choose the length, all four the width: code 5 gives 15 + 10 * 2 = 35 m by
  // 38 m.
  const int code = (frame[15] >> 3) & 15;
  length = 15 + 10 * (code >> 1);
  width = kUatDimensionWidths[code];
  positionOffset = (frame[15] & 0x04) != 0;
}

void UATAdsbMessage::decodeModeStatus(const unsigned char* frame) {
  hasModeStatus = true;
  int digits[9];
  for (int word = 0; word < 3; ++word) {
    const int v = frame[17 + 2 * word] << 8 | frame[18 + 2 * word];
    // A word can reach 65535, and 65535 / 1600 is 40, one past the last digit; the remainder
    // brings it back into 0 to 39.
    digits[3 * word] = (v / 1600) % 40;
    digits[3 * word + 1] = (v / 40) % 40;
    digits[3 * word + 2] = v % 40;
  }
  emitterCategory = static_cast<uint8_t>(digits[0]);
  for (int k = 0; k < 8; ++k) callsign[k] = kUatBase40Alphabet[digits[k + 1]];
  callsign[8] = 0;
  // Trailing blanks become terminators. A callsign of blanks alone ends up empty, which leaves
  // callsignType at CALLSIGN_NONE below.
  for (int k = 7; k >= 0 && callsign[k] == ' '; --k) callsign[k] = 0;

  emergencyStatus = frame[23] >> 5;
  uatVersion = (frame[23] >> 2) & 7;
  sil = frame[23] & 3;
  transmitMso = frame[24] >> 2;
  nacp = frame[25] >> 4;
  nacv = (frame[25] >> 1) & 7;
  nicBaro = frame[25] & 1;
  cdti = (frame[26] & 0x80) != 0;
  acas = (frame[26] & 0x40) != 0;
  acasRaActive = (frame[26] & 0x20) != 0;
  identActive = (frame[26] & 0x10) != 0;
  atcServices = (frame[26] & 0x08) != 0;
  headingType = (frame[26] & 0x04) ? 1 : 2;
  if (callsign[0] != 0) callsignType = (frame[26] & 0x02) ? CALLSIGN : SQUAWK;
}

void UATAdsbMessage::decodeAuxiliaryStateVector(const unsigned char* frame) {
  hasAuxiliaryStateVector = true;
  const int code = frame[29] << 4 | frame[30] >> 4;
  // hasAuxiliaryStateVector is already set, so a zero code still yields an AUXSV section that
  // reports the altitude as unavailable.
  if (code == 0) return;
  secondaryAltitude = 25 * code - 1025;
  // The bit that types the main altitude is read the other way round here: the secondary altitude
  // is of the other kind.
  secondaryAltitudeType = (frame[9] & 1) ? BAROMETRIC : GEOMETRIC;
}

std::string UATAdsbMessage::describe() const {
  std::string text;
  appendFormatted(text, "HDR:\n MDB Type:          %d\n Address:           %06X (%s)\n", payloadType, address,
                kUatAddressQualifierNames[addressQualifier & 7]);
  if (hasStateVector) describeStateVector(text);
  if (hasModeStatus) describeModeStatus(text);
  if (hasAuxiliaryStateVector) {
    text += "AUXSV:\n";
    if (secondaryAltitudeType == BAROMETRIC) appendFormatted(text, " Sec. altitude:     %d ft (barometric)\n", secondaryAltitude);
    if (secondaryAltitudeType == GEOMETRIC) appendFormatted(text, " Sec. altitude:     %d ft (geometric)\n", secondaryAltitude);
    if (secondaryAltitudeType == ALTITUDE_INVALID) text += " Sec. altitude:     unavailable\n";
  }
  return text;
}

void UATAdsbMessage::describeStateVector(std::string& text) const {
  appendFormatted(text, "SV:\n NIC:               %u\n", nic);
  if (positionValid) appendFormatted(text, " Latitude:          %+.4f\n Longitude:         %+.4f\n", latitude, longitude);
  if (altitudeType == BAROMETRIC) appendFormatted(text, " Altitude:          %d ft (barometric)\n", altitude);
  if (altitudeType == GEOMETRIC) appendFormatted(text, " Altitude:          %d ft (geometric)\n", altitude);
  if (northVelocityValid) appendFormatted(text, " N/S velocity:      %d kt\n", northVelocity);
  if (eastVelocityValid) appendFormatted(text, " E/W velocity:      %d kt\n", eastVelocity);
  if (trackType == MAGNETIC_HEADING) appendFormatted(text, " Heading:           %u (magnetic)\n", track);
  if (trackType == TRUE_HEADING) appendFormatted(text, " Heading:           %u (true)\n", track);
  if (trackType == TRACK_ANGLE) appendFormatted(text, " Track:             %u\n", track);
  if (speedValid) appendFormatted(text, " Speed:             %u kt\n", speed);
  if (verticalRateSource == 1) appendFormatted(text, " Vertical rate:     %d ft/min (from barometric altitude)\n", verticalRate);
  if (verticalRateSource == 2) appendFormatted(text, " Vertical rate:     %d ft/min (from geometric altitude)\n", verticalRate);
  if (dimensionsValid) {
    appendFormatted(text, " Dimensions:        %.1fm L x %.1fm W%s\n", length, width,
                  positionOffset ? " (position offset applied)" : "");
  }
  // Both lines are printed whatever the address qualifier, so the field that decodeStateVector did
  // not fill shows its default, "no" or 0.
  appendFormatted(text, " UTC coupling:      %s\n TIS-B site ID:     %u\n", utcCoupled ? "yes" : "no", tisbSiteId);
}

void UATAdsbMessage::describeModeStatus(std::string& text) const {
  char emitter[32];
  if (emitterCategory < 22) {
    std::snprintf(emitter, sizeof emitter, "%s", kUatEmitterNames[emitterCategory]);
  } else {
    std::snprintf(emitter, sizeof emitter, "reserved (%u)", emitterCategory);
  }
  appendFormatted(text,
                "MS:\n Emitter category:  %s\n Callsign:          %s%s\n Emergency status:  %s\n UAT version:       "
                "%u\n SIL:               %u\n Transmit MSO:      %u\n NACp:              %u\n NACv:              "
                "%u\n NICbaro:           %u\n Capabilities:      %s%s\n Active modes:      %s%s%s\n Target track "
                "type: %s\n",
                emitter, callsignType == SQUAWK ? "squawk " : "",
                callsignType == CALLSIGN_NONE ? "unavailable" : callsign, kUatEmergencyNames[emergencyStatus & 7],
                uatVersion, sil, transmitMso, nacp, nacv, nicBaro, cdti ? "CDTI " : "", acas ? "ACAS " : "",
                acasRaActive ? "ACASRA " : "", identActive ? "IDENT " : "", atcServices ? "ATC " : "",
                headingType == 1 ? "magnetic heading" : "true heading");
}
