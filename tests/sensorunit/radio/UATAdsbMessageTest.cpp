/*
 * Tests how UATAdsbMessage decodes a message block: which elements a payload type brings, and how
 * raw codes turn into positions, altitudes, speeds, callsigns and text. The blocks come from
 * UatMdbBuilder, whose chained calls write raw field values and whose decoded(length) hands that
 * many bytes to the decoder. In set(), the arguments are a field's first bit, its width in bits
 * and its value. Most tests walk a table of raw codes beside the values expected from them.
 */
#include "UATAdsbMessage.h"
#include "UATMdbBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(UATAdsbMessage, ElementsNeedTheirLengthAndWhatFittedStaysDecoded) {
  // Type 1 shows the rule: at 34 bytes all three elements decode. At 30 the auxiliary one no
  // longer fits, so decode() returns false, but the state vector and mode status stay set. Type 3
  // needs 27 bytes for its mode status, and type 11 has nothing beyond a 4-byte header.
  struct Case {
    int payloadType;
    size_t length;
    bool ok, stateVector, modeStatus, auxiliary;
  } cases[] = {
      {0, 18, true, true, false, false},  {0, 16, false, false, false, false}, {1, 30, false, true, true, false},
      {1, 34, true, true, true, true},    {2, 34, true, true, false, true},    {3, 27, true, true, true, false},
      {3, 26, false, true, false, false}, {10, 17, true, true, false, false},  {11, 4, true, false, false, false},
      {11, 3, false, false, false, false},
  };
  for (const Case& c : cases) {
    uatsynth::UatMdbBuilder block(c.payloadType, 0, 0xABCDEF);
    UATAdsbMessage message;
    EXPECT_EQ(message.decode(block.bytes.data(), static_cast<unsigned>(c.length)), c.ok) << c.payloadType << "/" << c.length;
    EXPECT_EQ(message.hasStateVector, c.stateVector) << c.payloadType << "/" << c.length;
    EXPECT_EQ(message.hasModeStatus, c.modeStatus) << c.payloadType << "/" << c.length;
    EXPECT_EQ(message.hasAuxiliaryStateVector, c.auxiliary) << c.payloadType << "/" << c.length;
    // The address lies within the first 4 bytes, so it is expected even where decode() failed
    // later, as for type 0 with 16 bytes.
    if (c.length >= 4) {
      EXPECT_EQ(message.address, 0xABCDEFu);
    }
  }
}

TEST(UATAdsbMessage, PositionsWrapAtTheirHalfTurnAndAltitudeCodeZeroIsInvalid) {
  // One unit is 360 / 2^24 degrees, about 0.0000215, so 2^22 is 90 degrees and 2^23 is 180. One
  // unit more passes the limit: latitude 90.0000215 less 180 gives -89.9999785, and longitude
  // 180.0000215 less 360 gives -179.9999785.
  struct Case {
    uint32_t latitude, longitude;
    double expectLatitude, expectLongitude;
  } cases[] = {
      {1u << 22, 1u << 23, 90.0, 180.0},
      {(1u << 22) + 1, (1u << 23) + 1, -89.9999785, -179.9999785},
      {0x155555, 0x2AAAAA, 29.99999, 59.99998},
  };
  for (const Case& c : cases) {
    const UATAdsbMessage m = uatsynth::UatMdbBuilder(0, 0, 1).latitude(c.latitude).longitude(c.longitude).decoded(18);
    EXPECT_TRUE(m.positionValid);
    // The tolerance is less than half a unit, so a result that is one code off fails.
    EXPECT_NEAR(m.latitude, c.expectLatitude, 1e-5);
    EXPECT_NEAR(m.longitude, c.expectLongitude, 1e-5);
  }
  // With neither coordinate set, the position counts as missing, not as a place at 0, 0.
  EXPECT_FALSE(uatsynth::UatMdbBuilder(0, 0, 1).decoded(18).positionValid);

  // Code 1 is -1000 ft and each step adds 25 ft, so 441 gives 440 * 25 - 1000 = 10000 ft. Code 0
  // is kept for no altitude.
  const UATAdsbMessage lowest = uatsynth::UatMdbBuilder(0, 0, 1).altitudeCode(1).decoded(18);
  EXPECT_EQ(lowest.altitudeType, UATAdsbMessage::BAROMETRIC);
  EXPECT_EQ(lowest.altitude, -1000);
  EXPECT_EQ(uatsynth::UatMdbBuilder(0, 0, 1).altitudeCode(441, true).decoded(18).altitudeType, UATAdsbMessage::GEOMETRIC);
  EXPECT_EQ(uatsynth::UatMdbBuilder(0, 0, 1).altitudeCode(441, true).decoded(18).altitude, 10000);
  EXPECT_EQ(uatsynth::UatMdbBuilder(0, 0, 1).decoded(18).altitudeType, UATAdsbMessage::ALTITUDE_INVALID);
}

TEST(UATAdsbMessage, AirborneVelocitiesGiveSpeedAndTrack) {
  // A magnitude is sent as knots plus 1, which leaves 0 for unknown: 101 is 100 kt. State 1 counts
  // in steps of 4 kt, so 1001 gives 4000. In the north-west row, 300 kt north and 300 kt west make
  // a speed of 424 and a track of 315. If one part is unknown, speed and track are not given, but
  // the known part is still reported.
  struct Case {
    const char* what;
    uint32_t state, north;
    bool south;
    uint32_t east;
    bool west;
    bool speedValid;
    int speed, trackType, track, northKnots, eastKnots;
  } cases[] = {
      {"magnitude 1 is 0 kt", 0, 1, false, 1, false, true, 0, UATAdsbMessage::TRACK_NONE, 0, 0, 0},
      {"due east", 0, 1, false, 101, false, true, 100, UATAdsbMessage::TRACK_ANGLE, 90, 0, 100},
      {"due south", 0, 101, true, 1, false, true, 100, UATAdsbMessage::TRACK_ANGLE, 180, -100, 0},
      {"north-west", 0, 301, false, 301, true, true, 424, UATAdsbMessage::TRACK_ANGLE, 315, 300, -300},
      {"supersonic", 1, 1001, false, 1, false, true, 4000, UATAdsbMessage::TRACK_ANGLE, 0, 4000, 0},
      {"east unknown", 0, 101, false, 0, false, false, 0, UATAdsbMessage::TRACK_NONE, 0, 100, 0},
  };
  for (const Case& c : cases) {
    const UATAdsbMessage m =
        uatsynth::UatMdbBuilder(0, 0, 1).airGround(c.state).north(c.north, c.south).east(c.east, c.west).decoded(18);
    EXPECT_EQ(m.speedValid, c.speedValid) << c.what;
    EXPECT_EQ(m.speed, c.speed) << c.what;
    EXPECT_EQ(m.trackType, c.trackType) << c.what;
    EXPECT_EQ(m.track, c.track) << c.what;
    EXPECT_EQ(m.northVelocity, c.northKnots) << c.what;
    EXPECT_EQ(m.eastVelocity, c.eastKnots) << c.what;
  }
  // Bit 121 is the source, bit 122 means down, and the 9 bits after them hold the rate plus 1 in
  // steps of 64: (11 - 1) * 64 = 640, downwards.
  const UATAdsbMessage climbing = uatsynth::UatMdbBuilder(0, 0, 1).set(121, 1, 1).set(122, 1, 1).set(123, 9, 11).decoded(18);
  EXPECT_EQ(climbing.verticalRateSource, 1);
  EXPECT_EQ(climbing.verticalRate, -640);
}

TEST(UATAdsbMessage, OnTheGroundSpeedTrackAndSize) {
  // The fields follow each other without gaps from bit 99 to bit 125. Speed 16 means 15 kt,
  // heading 256 of 512 steps is 180 degrees, and size code 9 stands for 55.0 by 52.0.
  const UATAdsbMessage m = uatsynth::UatMdbBuilder(0, 0, 1)
                               .airGround(2)
                               .set(99, 11, 1024 + 16)  // the high bit is not part of the speed
                               .set(110, 2, 3)
                               .set(112, 9, 256)
                               .set(121, 4, 9)
                               .set(125, 1, 1)
                               .decoded(18);
  EXPECT_TRUE(m.speedValid);
  EXPECT_EQ(m.speed, 15);
  EXPECT_EQ(m.trackType, UATAdsbMessage::TRUE_HEADING);
  EXPECT_EQ(m.track, 180);
  EXPECT_TRUE(m.dimensionsValid);
  EXPECT_DOUBLE_EQ(m.length, 55.0);
  EXPECT_DOUBLE_EQ(m.width, 52.0);
  EXPECT_TRUE(m.positionOffset);
}

TEST(UATAdsbMessage, CallsignsLoseTrailingBlanksOnly) {
  // The flag sent with the text tells a callsign from a squawk, but text that is all blanks gives
  // CALLSIGN_NONE whatever the flag says. The blank inside "AB 12" has to stay.
  struct Case {
    std::string sent;
    bool isCallsign;
    std::string callsign;
    int type;
  } cases[] = {
      {"N123AB  ", true, "N123AB", UATAdsbMessage::CALLSIGN},
      {"AB 12   ", true, "AB 12", UATAdsbMessage::CALLSIGN},
      {"1200    ", false, "1200", UATAdsbMessage::SQUAWK},
      {"        ", true, "", UATAdsbMessage::CALLSIGN_NONE},
  };
  for (const Case& c : cases) {
    const UATAdsbMessage m = uatsynth::UatMdbBuilder(1, 0, 1).callsign(c.sent, c.isCallsign).decoded(34);
    EXPECT_EQ(std::string(m.callsign), c.callsign);
    EXPECT_EQ(m.callsignType, c.type) << c.sent;
    EXPECT_EQ(m.emitterCategory, 1);
  }
}

TEST(UATAdsbMessage, TisbAddressesNeverReportUtcCoupling) {
  // The same byte is sent with every qualifier. Qualifiers 2 and 3 read 0x0d as site 13 and report
  // no coupling; 0, 1, 4 and 5 report coupling and site 0.
  for (int qualifier = 0; qualifier < 6; ++qualifier) {
    const UATAdsbMessage m = uatsynth::UatMdbBuilder(0, qualifier, 1).set(128, 8, 0x0d).decoded(18);
    const bool tisb = qualifier == 2 || qualifier == 3;
    EXPECT_EQ(m.utcCoupled, !tisb) << qualifier;
    EXPECT_EQ(m.tisbSiteId, tisb ? 13 : 0) << qualifier;
  }
}

TEST(UATAdsbMessage, DescribesWhatItDecoded) {
  const std::string text = uatsynth::UatMdbBuilder(1, 0, 0xA1B2C3)
                               .latitude(0x155555)
                               .altitudeCode(441)
                               .north(101)
                               .east(1)
                               .callsign("N123AB  ")
                               .decoded(34)
                               .describe();
  // Whole lines are searched for, so spacing and rounding count too: 0x155555 is 29.99999 degrees
  // and prints as +30.0000. North 101 with east 1 is 100 kt due north, hence track 0. The order of
  // the lines is not checked.
  for (const char* line : {"HDR:\n MDB Type:          1\n Address:           A1B2C3 (ICAO address via ADS-B)\n",
                           " Latitude:          +30.0000\n", " Altitude:          10000 ft (barometric)\n",
                           " Track:             0\n", " Callsign:          N123AB\n", "AUXSV:\n Sec. altitude:     unavailable\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}
