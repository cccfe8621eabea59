#ifndef VANTREL_MODESMESSAGE_H
#define VANTREL_MODESMESSAGE_H

#include <cstdint>

// One Mode S message with its decoded fields. Fields a message does not carry keep their start
// values.
struct ModeSMessage {
  static constexpr int LONG_BITS = 112;
  static constexpr int SHORT_BITS = 56;
  static constexpr int BYTES = LONG_BITS / 8;

  // Most significant bit of byte 0 first; a short message uses the first 7 bytes.
  uint8_t bytes[BYTES] = {};
  int bits = SHORT_BITS;
  int downlinkFormat = 0;
  // The parity matched, was repaired, or the address/parity field gave a recently seen address.
  bool crcOk = false;
  // The received parity; after a repair the checksum of the repaired message.
  uint32_t parity = 0;
  // -1: nothing repaired; a bit index; or first index + 256 * second index.
  int repairedBits = -1;
  uint32_t address = 0;
  bool phaseCorrected = false;
  int capability = 0;  // also the flight status of DF 4, 5, 20, 21
  int squitterType = 0;
  int squitterSubtype = 0;

  // Altitude of DF 0, 4, 16, 20 and of an airborne position. Only 25-foot steps decode here: a
  // metric or 100-foot (Gillham) altitude leaves it unknown.
  bool altitudeKnown = false;
  int altitude = 0;  // feet
  bool metricAltitude = false;

  int identity = 0;  // the squawk's octal digits read as decimal: 7700 for 7700
  int downlinkRequest = 0;
  int utilityMessage = 0;

  char identification[9] = {};
  int aircraftCategorySet = 0;

  // Airborne position (CPR).
  bool oddFrame = false;
  bool timeFlag = false;
  int rawLatitude = 0;
  int rawLongitude = 0;

  // Airborne velocity over ground (subtypes 1 and 2), raw fields as received.
  int eastWestDirection = 0, eastWestVelocity = 0, northSouthDirection = 0, northSouthVelocity = 0;
  int verticalRateSource = 0, verticalRateSign = 0, verticalRate = 0;
  bool velocityKnown = false;
  int groundSpeed = 0;  // knots
  int heading = 0;      // degrees of track over ground, or magnetic heading of subtypes 3 and 4
  bool headingValid = false;
  bool climbRateKnown = false;
  int climbRate = 0;  // feet per minute
};

#endif
