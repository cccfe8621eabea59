#include "ModeSDecoder.h"
#include "ModeSSynth.h"
#include "modeSParity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

ModeSMessage decodeHex(ModeSDecoder& decoder, const std::string& hex, uint32_t now = 100) {
  const std::vector<uint8_t> frame = synth::fromHex(hex);
  return decoder.decode(frame.data(), now);
}

// The parity by long division with the generator, bit by bit, as a yardstick for the table.
uint32_t parityByDivision(const std::vector<uint8_t>& frame) {
  const int dataBits = static_cast<int>(frame.size()) * 8 - 24;
  uint32_t crc = 0;
  for (int k = 0; k < dataBits; ++k) {
    const uint32_t bit = (frame[k / 8] >> (7 - k % 8)) & 1u;
    const uint32_t top = ((crc >> 23) & 1u) ^ bit;
    crc = (crc << 1) & 0xFFFFFFu;
    if (top) crc ^= 0xFFF409u;
  }
  return crc;
}

TEST(ModeSParity, MatchesLongDivisionByTheGeneratorAndTheParityOfRealFrames) {
  const char* frames[] = {"8d4840d6202cc371c32ce0576098", "8d40621d58c382d690c8ac2863a7",
                          "8d485020994409940838175b284f", "8f4d2023587f345e35837e2218b2", "5d4d20237a55a6"};
  for (const char* hex : frames) {
    SCOPED_TRACE(hex);
    const std::vector<uint8_t> frame = synth::fromHex(hex);
    const int bits = static_cast<int>(frame.size()) * 8;
    EXPECT_EQ(modes::checksum(frame.data(), bits), modes::receivedParity(frame.data(), bits));
    EXPECT_EQ(modes::checksum(frame.data(), bits), parityByDivision(frame));
  }
}

TEST(ModeSParity, SingleBitRepairFindsEveryFlippedBitOfLongAndShortFrames) {
  for (const char* hex : {"8d4840d6202cc371c32ce0576098", "5d4d20237a55a6"}) {
    const std::vector<uint8_t> good = synth::fromHex(hex);
    const int bits = static_cast<int>(good.size()) * 8;
    for (int bit = 0; bit < bits; ++bit) {
      std::vector<uint8_t> frame = good;
      synth::flipBit(frame, bit);
      ASSERT_EQ(modes::fixSingleBitError(frame.data(), bits), bit) << hex;
      ASSERT_EQ(frame, good);
    }
  }
}

TEST(ModeSParity, TwoBitRepairRecordsBothIndexesAndAThirdFlipDefeatsIt) {
  const std::vector<uint8_t> good = synth::fromHex("8d4840d6202cc371c32ce0576098");
  std::vector<uint8_t> frame = good;
  synth::flipBit(frame, 9);
  synth::flipBit(frame, 70);
  EXPECT_EQ(modes::fixSingleBitError(frame.data(), 112), -1);
  EXPECT_EQ(modes::fixTwoBitErrors(frame.data(), 112), 9 + 256 * 70);
  EXPECT_EQ(frame, good);

  synth::flipBit(frame, 3);
  synth::flipBit(frame, 40);
  synth::flipBit(frame, 100);
  const std::vector<uint8_t> broken = frame;
  EXPECT_EQ(modes::fixTwoBitErrors(frame.data(), 112), -1);
  EXPECT_EQ(frame, broken);
}

TEST(ModeSDecoder, DecodesTheFieldsOfKnownExtendedSquitters) {
  ModeSDecoder decoder;
  const ModeSMessage id = decodeHex(decoder, "8d4840d6202cc371c32ce0576098");
  EXPECT_TRUE(id.crcOk);
  EXPECT_EQ(id.downlinkFormat, 17);
  EXPECT_EQ(id.bits, 112);
  EXPECT_EQ(id.address, 0x4840D6u);
  EXPECT_EQ(id.squitterType, 4);
  EXPECT_EQ(id.aircraftCategorySet, 3);
  EXPECT_STREQ(id.identification, "KLM1023 ");

  const ModeSMessage position = decodeHex(decoder, "8d40621d58c382d690c8ac2863a7");
  EXPECT_EQ(position.squitterType, 11);
  EXPECT_FALSE(position.oddFrame);
  EXPECT_TRUE(position.altitudeKnown);
  EXPECT_EQ(position.altitude, 38000);
  EXPECT_EQ(position.rawLatitude, 93000);
  EXPECT_EQ(position.rawLongitude, 51372);
  const ModeSMessage odd = decodeHex(decoder, "8d40621d58c386435cc412692ad6");
  EXPECT_TRUE(odd.oddFrame);
  EXPECT_EQ(odd.rawLatitude, 74158);
  EXPECT_EQ(odd.rawLongitude, 50194);

  // 159.2 knots on a track of 182.88 degrees, descending 832 ft/min: each field is its value plus 1.
  const ModeSMessage velocity = decodeHex(decoder, "8d485020994409940838175b284f");
  EXPECT_EQ(velocity.squitterType, 19);
  EXPECT_EQ(velocity.squitterSubtype, 1);
  EXPECT_TRUE(velocity.velocityKnown);
  EXPECT_EQ(velocity.groundSpeed, 159);
  EXPECT_NEAR(velocity.heading, 182.88, 1.0);
  EXPECT_TRUE(velocity.climbRateKnown);
  EXPECT_EQ(velocity.climbRate, -832);
}

TEST(ModeSDecoder, DecodesAltitudesAndSquawksOfReplies) {
  ModeSDecoder decoder;
  // The 13-bit altitude of a DF 20 reply, 25-foot steps: n = 1332.
  EXPECT_EQ(decodeHex(decoder, "a02014b400000000000000f9d514").altitude, 25 * 1332 - 1000);
  EXPECT_TRUE(decodeHex(decoder, "a02014b400000000000000f9d514").altitudeKnown);
  EXPECT_EQ(decodeHex(decoder, "2a00516d492b80").identity, 356);
  EXPECT_EQ(decodeHex(decoder, "a800292dffbba9383ffceb903d01").identity, 1346);
}

// A metric altitude (M bit) or one in 100-foot steps (Q bit clear) cannot be read here: it must
// not pass as 0 ft.
TEST(ModeSDecoder, AltitudesItCannotReadAreUnknownNotZero) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    bool known;
    int altitude;
  };
  const Case cases[] = {
      {"DF4 Q bit set", {0x20, 0x00, 0x14, 0xB4}, true, 32300},
      {"DF4 Q bit clear", {0x20, 0x00, 0x14, 0xA4}, false, 0},
      {"DF0 M bit set", {0x00, 0x00, 0x14, 0xF4}, false, 0},
      {"DF17 Q bit set", {0x8D, 0x40, 0x62, 0x1D, 0x58, 0xC3, 0x82, 0xD6, 0x90, 0xC8, 0xAC}, true, 38000},
      {"DF17 Q bit clear", {0x8D, 0x40, 0x62, 0x1D, 0x58, 0xC2, 0x82, 0xD6, 0x90, 0xC8, 0xAC}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModeSDecoder decoder;
    const std::vector<uint8_t> frame = synth::withParity(c.data);
    const ModeSMessage message = decoder.decode(frame.data(), 0);
    EXPECT_EQ(message.altitudeKnown, c.known);
    if (c.known) {
      EXPECT_EQ(message.altitude, c.altitude);
    }
  }
  ModeSDecoder decoder;
  const std::vector<uint8_t> metric = synth::withParity({0x00, 0x00, 0x14, 0xF4});
  EXPECT_TRUE(decoder.decode(metric.data(), 0).metricAltitude);
}

// Velocity fields carry their value plus 1, and 0 says "no information"; the supersonic subtype
// counts in 4-knot steps.
TEST(ModeSDecoder, VelocityFieldsTakeTheirOffsetAndZeroMeansUnknown) {
  struct Case {
    const char* name;
    int subtype, ewDir, ew, nsDir, ns, vrSign, vr;
    bool velocityKnown;
    int speed, heading;
    bool climbKnown;
    int climb;
  };
  const Case cases[] = {
      {"east 100 kt, climbing", 1, 0, 101, 0, 1, 0, 11, true, 100, 90, true, 640},
      {"north-west", 1, 1, 31, 0, 41, 1, 2, true, 50, 324, true, -64},
      {"standing still", 1, 0, 1, 0, 1, 0, 1, true, 0, 0, true, 0},
      {"no east-west information", 1, 0, 0, 0, 41, 0, 0, false, 0, 0, false, 0},
      {"no vertical rate", 1, 0, 101, 0, 1, 1, 0, true, 100, 90, false, 0},
      {"supersonic south", 2, 0, 1, 1, 301, 0, 1, true, 1200, 180, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> data = {0x8D, 0x12, 0x34, 0x56, static_cast<uint8_t>((19 << 3) | c.subtype), 0, 0, 0, 0, 0, 0};
    data[5] = static_cast<uint8_t>((c.ewDir << 2) | (c.ew >> 8));
    data[6] = static_cast<uint8_t>(c.ew & 0xFF);
    data[7] = static_cast<uint8_t>((c.nsDir << 7) | (c.ns >> 3));
    data[8] = static_cast<uint8_t>(((c.ns & 7) << 5) | (c.vrSign << 3) | (c.vr >> 6));
    data[9] = static_cast<uint8_t>((c.vr & 63) << 2);
    ModeSDecoder decoder;
    const std::vector<uint8_t> frame = synth::withParity(data);
    const ModeSMessage message = decoder.decode(frame.data(), 0);
    EXPECT_EQ(message.velocityKnown, c.velocityKnown);
    if (c.velocityKnown) {
      EXPECT_EQ(message.groundSpeed, c.speed);
      EXPECT_EQ(message.heading, c.heading);
    }
    EXPECT_EQ(message.climbRateKnown, c.climbKnown);
    if (c.climbKnown) {
      EXPECT_EQ(message.climbRate, c.climb);
    }
  }
}

TEST(ModeSDecoder, IdentificationKeepsItsTrailingBlanks) {
  // "ABC" and five blanks: 1, 2, 3, then 32 five times, six bits each.
  const int characters[8] = {1, 2, 3, 32, 32, 32, 32, 32};
  std::vector<uint8_t> data = {0x8D, 0xAB, 0xCD, 0xEF, (4 << 3), 0, 0, 0, 0, 0, 0};
  uint64_t packed = 0;
  for (int c : characters) packed = (packed << 6) | static_cast<uint64_t>(c);
  for (int k = 0; k < 6; ++k) data[5 + k] = static_cast<uint8_t>(packed >> (40 - 8 * k));
  ModeSDecoder decoder;
  const std::vector<uint8_t> frame = synth::withParity(data);
  EXPECT_STREQ(decoder.decode(frame.data(), 0).identification, "ABC     ");
}

// All-call replies to an interrogator with a code of its own carry that code in the parity's low 7
// bits (as 24 of the recording's replies do).
TEST(ModeSDecoder, AllCallRepliesMayCarryAnInterrogatorCode) {
  ModeSDecoder decoder;
  const ModeSMessage coded = decodeHex(decoder, "5f4d20232daf3c");
  EXPECT_TRUE(coded.crcOk);
  EXPECT_EQ(coded.address, 0x4D2023u);
  EXPECT_TRUE(decoder.recentAddresses().isRecent(0x4D2023, 100));
  EXPECT_FALSE(decodeHex(decoder, "5f4d20232daeb8").crcOk);
}

// A flipped bit among an all-call reply's last seven looks like an interrogator code of one set bit;
// the parity locates it, so it is repaired (or, without repair, the reply dropped), never taken
// as another interrogator. 5d4d20237a55a7 is such a copy from a real recording, whose replies
// otherwise carry the codes 0 and 60 (5d4d20237a559a).
TEST(ModeSDecoder, AnErrorInAnAllCallsLastSevenBitsIsRepairedNotAnotherInterrogator) {
  const auto flipped = [](const char* hex, std::initializer_list<int> bits) {
    std::vector<uint8_t> frame = synth::fromHex(hex);
    for (int bit : bits) synth::flipBit(frame, bit);
    return synth::toHex(frame.data(), static_cast<int>(frame.size()));
  };
  const struct {
    std::string received;
    bool usable;
    int repairedBits;
    const char* decoded;
  } cases[] = {
      {"5d4d20237a55a6", true, -1, "5d4d20237a55a6"},
      {"5d4d20237a559a", true, -1, "5d4d20237a559a"},
      {"5d4d20237a55a7", true, 55, "5d4d20237a55a6"},
      {flipped("5d4d20237a55a6", {49}), true, 49, "5d4d20237a55a6"},
      {flipped("5d4d20237a55a6", {52}), true, 52, "5d4d20237a55a6"},
      // A data bit flipped in a reply with a code: the code stays once the bit is repaired.
      {flipped("5d4d20237a559a", {10}), true, 10, "5d4d20237a559a"},
      // A data bit and one of the last seven: two errors, beyond a single-bit repair.
      {flipped("5d4d20237a55a6", {10, 55}), false, -1, nullptr},
  };
  for (const auto& c : cases) {
    ModeSDecoder decoder;
    const ModeSMessage message = decodeHex(decoder, c.received);
    EXPECT_EQ(message.crcOk, c.usable) << c.received;
    EXPECT_EQ(message.repairedBits, c.repairedBits) << c.received;
    if (!c.usable) continue;
    EXPECT_EQ(synth::toHex(message.bytes, 7), c.decoded) << c.received;
    EXPECT_EQ(message.address, 0x4D2023u) << c.received;
  }
  ModeSDecoder strict({true, false, false});
  EXPECT_FALSE(decodeHex(strict, "5d4d20237a55a7").crcOk);
  EXPECT_TRUE(decodeHex(strict, "5d4d20237a559a").crcOk);
}

TEST(ModeSDecoder, RepairsOneFlippedBitWithoutTrustingItsAddress) {
  ModeSDecoder decoder;
  std::vector<uint8_t> frame = synth::fromHex("8d4840d6202cc371c32ce0576098");
  synth::flipBit(frame, 60);
  const ModeSMessage message = decoder.decode(frame.data(), 5);
  EXPECT_TRUE(message.crcOk);
  EXPECT_EQ(message.repairedBits, 60);
  EXPECT_EQ(message.parity, 0x576098u);
  EXPECT_STREQ(message.identification, "KLM1023 ");
  EXPECT_FALSE(decoder.recentAddresses().isRecent(0x4840D6, 5));

  ModeSDecoder strict({true, false, false});
  EXPECT_FALSE(strict.decode(frame.data(), 5).crcOk);
}

TEST(ModeSDecoder, TwoBitRepairOnlyWhenSwitchedOnAndOnlyForExtendedSquitters) {
  std::vector<uint8_t> frame = synth::fromHex("8d4840d6202cc371c32ce0576098");
  synth::flipBit(frame, 10);
  synth::flipBit(frame, 90);
  ModeSDecoder usual;
  EXPECT_FALSE(usual.decode(frame.data(), 0).crcOk);
  ModeSDecoder aggressive({true, true, true});
  const ModeSMessage repaired = aggressive.decode(frame.data(), 0);
  EXPECT_TRUE(repaired.crcOk);
  EXPECT_EQ(repaired.repairedBits, 10 + 256 * 90);

  std::vector<uint8_t> allCall = synth::fromHex("5d4d20237a55a6");
  synth::flipBit(allCall, 8);
  synth::flipBit(allCall, 20);
  EXPECT_FALSE(aggressive.decode(allCall.data(), 0).crcOk);
}

// A DF 4 reply overlays its parity with the address: it is trusted only for an address heard with a
// good parity in a DF 11 or DF 17 message within the last 60 seconds.
TEST(ModeSDecoder, AddressParityRepliesNeedARecentlyHeardAddress) {
  const uint32_t address = 0x4840D6;
  const std::vector<uint8_t> reply = synth::withParity({0x20, 0x00, 0x14, 0xB4}, address);
  const std::vector<uint8_t> squitter = synth::fromHex("8d4840d6202cc371c32ce0576098");

  ModeSDecoder decoder;
  EXPECT_FALSE(decoder.decode(reply.data(), 100).crcOk);
  decoder.decode(squitter.data(), 100);
  const ModeSMessage trusted = decoder.decode(reply.data(), 160);
  EXPECT_TRUE(trusted.crcOk);
  EXPECT_EQ(trusted.address, address);
  EXPECT_EQ(trusted.altitude, 32300);
  EXPECT_FALSE(decoder.decode(reply.data(), 161).crcOk);

  // A DF 11 heard at 200 makes it recent again; a DF 19 is never taken on its parity overlay.
  decoder.decode(synth::withParity({0x58, 0x48, 0x40, 0xD6}).data(), 200);
  EXPECT_TRUE(decoder.decode(reply.data(), 200).crcOk);
  const std::vector<uint8_t> military = synth::withParity({0x98, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, address);
  EXPECT_FALSE(decoder.decode(military.data(), 200).crcOk);
}

TEST(RecentAddresses, AddressesSharingAnEntryOverwriteEachOther) {
  const uint32_t first = 0x4840D6;
  uint32_t twin = first + 1;
  while (RecentAddresses::indexOf(twin) != RecentAddresses::indexOf(first)) ++twin;
  RecentAddresses recent;
  recent.add(first, 10);
  EXPECT_TRUE(recent.isRecent(first, 70));
  EXPECT_FALSE(recent.isRecent(first, 71));
  recent.add(twin, 20);
  EXPECT_FALSE(recent.isRecent(first, 20));
  EXPECT_TRUE(recent.isRecent(twin, 20));
  EXPECT_FALSE(recent.isRecent(0, 0));
}

}  // namespace
