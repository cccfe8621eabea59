/*
 * Feeds Mode S frames through the decoder into the traffic record and checks the targets that come
 * out. Positions need an even and an odd frame, made by the tests' own CPR encoder; the other
 * frames are given whole or built with matching parity. Times are passed as arguments, so no clock
 * is needed, and age moves the targets on between frames.
 */
#include "ADSBTraffic.h"
#include "CprEncoder.h"
#include "ModeSDecoder.h"
#include "ModeSSynth.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t ADDRESS = 0x40621D;

class ADSBTrafficTest : public ::testing::Test {
 protected:
  void hear(const std::vector<uint8_t>& frame, double now) {
    // The decoder takes whole seconds, so 2.5 would become 2, while the traffic gets the fraction
    // too.
    traffic.use(decoder.decode(frame.data(), static_cast<uint32_t>(now)), now);
  }
  void hearPosition(double latitude, double longitude, bool odd, double now, int altitude = 38000,
                    uint32_t address = ADDRESS) {
    hear(cprtest::positionSquitter(address, altitude, cprtest::encode(latitude, longitude, odd), odd), now);
  }
  // Null for an address without a target. That is different from a target whose position is not
  // known yet, which exists with a latitude of -360.
  const TrafficElement* target(uint32_t address = ADDRESS) {
    const auto found = traffic.getRecord().traffic.find(address);
    return found == traffic.getRecord().traffic.end() ? nullptr : found->second.get();
  }

  ModeSDecoder decoder;
  ADSBTraffic traffic;
};

// An even and an odd frame decode only when at most 10 s lie between them.
TEST_F(ADSBTrafficTest, PositionsNeedBothFramesWithinTenSeconds) {
  struct Case {
    uint32_t address;
    double gap;
    bool decoded;
  };
  for (const Case& c : {Case{1, 9.0, true}, Case{2, 10.0, true}, Case{3, 11.0, false}}) {
    SCOPED_TRACE(c.gap);
    // Each case has an address of its own, so no frame of an earlier case can pair with this one.
    hearPosition(48.3538, 11.7861, true, 1000.0, 38000, c.address);
    EXPECT_EQ(target(c.address)->latitude, -360);
    hearPosition(48.3600, 11.7900, false, 1000.0 + c.gap, 38000, c.address);
    if (!c.decoded) {
      EXPECT_EQ(target(c.address)->latitude, -360);
      continue;
    }
    // The newer, even frame gives the position: 48.3600, not the 48.3538 of the odd one.
    EXPECT_NEAR(target(c.address)->latitude, 48.3600, 1e-4);
    EXPECT_NEAR(target(c.address)->longitude, 11.7900, 1e-4);
    EXPECT_EQ(target(c.address)->altitude, 38000);
  }
}

// A program that has run for less than 10 s must not pair a frame with one never received.
TEST_F(ADSBTrafficTest, OneFrameAloneGivesNoPositionEvenEarly) {
  hearPosition(48.3538, 11.7861, false, 2.0);
  EXPECT_EQ(target()->latitude, -360);
  EXPECT_EQ(target()->longitude, -360);
}

TEST_F(ADSBTrafficTest, RepliesFillAltitudeSquawkNameAndVelocity) {
  hear(synth::fromHex("8d4840d6202cc371c32ce0576098"), 10);
  EXPECT_EQ(target(0x4840D6)->name, "KLM1023 ");
  hear(synth::fromHex("8d485020994409940838175b284f"), 10);
  EXPECT_EQ(target(0x485020)->velocity, 159);
  EXPECT_NEAR(target(0x485020)->groundTrack, 182.88, 1.0);
  EXPECT_EQ(target(0x485020)->climbRate, -832);

  // DF 4 (altitude, n = 1332) and DF 5 (squawk 0356) with the address in their parity.
  hear(synth::withParity({0x20, 0x00, 0x14, 0xB4}, 0x4840D6), 11);
  EXPECT_EQ(target(0x4840D6)->altitude, 25 * 1332 - 1000);
  hear(synth::withParity({0x28, 0x00, 0x51, 0x6D}, 0x4840D6), 11);
  EXPECT_EQ(target(0x4840D6)->squawk, 356);
  hear(synth::withParity({0x5D, 0x48, 0x40, 0xD6}), 11);
  EXPECT_EQ(target(0x4840D6)->capabilityIndex, 5);
}

// A reply whose altitude cannot be read (Q bit clear) keeps the altitude heard before.
TEST_F(ADSBTrafficTest, AnUnreadableAltitudeKeepsTheLastOne) {
  hear(synth::fromHex("8d4840d6202cc371c32ce0576098"), 10);
  hear(synth::withParity({0x20, 0x00, 0x14, 0xB4}, 0x4840D6), 10);
  // The Q bit is 0x10 of the last byte: 0xB4 has it and gives 25 * 1332 - 1000 = 32300 ft, 0xA4
  // lacks it.
  hear(synth::withParity({0x20, 0x00, 0x14, 0xA4}, 0x4840D6), 11);
  // 0xF4 has the Q bit but also 0x40, the M bit of a metric altitude.
  hear(synth::withParity({0x00, 0x00, 0x14, 0xF4}, 0x4840D6), 12);
  EXPECT_EQ(target(0x4840D6)->altitude, 32300);
}

TEST_F(ADSBTrafficTest, FailedParityMakesNoTarget) {
  std::vector<uint8_t> frame = synth::fromHex("8d4840d6202cc371c32ce0576098");
  synth::flipBit(frame, 30);
  synth::flipBit(frame, 31);
  hear(frame, 10);
  EXPECT_TRUE(traffic.getRecord().traffic.empty());
}

TEST_F(ADSBTrafficTest, TargetsAreDeadReckonedAndDroppedAfter120Seconds) {
  // On the equator a degree of longitude is as long as one of latitude, so METRES_PER_DEGREE turns
  // the movement into metres without a cosine.
  hearPosition(0.0, 10.0, true, 100.0, 10000);
  hearPosition(0.0, 10.0, false, 100.0, 10000);
  // East at 100 knots, climbing 1280 ft/min: velocity fields 101 east, 1 north, rate 21 up.
  hear(synth::withParity({0x8D, 0x40, 0x62, 0x1D, (19 << 3) | 1, 0x00, 101, 0x00, 0x20, 21 << 2, 0}), 100.0);
  const double decoded = target()->longitude;
  EXPECT_NEAR(decoded, 10.0, 1e-4);
  traffic.age(110.0);
  // 100 kt is 51.44 m/s, or 514.4 m in 10 s. Rate field 21 means (21 - 1) * 64 = 1280 ft/min, a
  // sixth of which is added to the altitude.
  EXPECT_NEAR((target()->longitude - decoded) * METRES_PER_DEGREE, 514.4, 0.5);
  EXPECT_NEAR(target()->altitude, 10000 + 1280.0 / 6.0, 1e-6);
  traffic.age(220.0);
  ASSERT_NE(target(), nullptr);
  // The age counts from the last frame, at 100.0, and not from the last call of age: 120 s stays,
  // 120.01 s goes.
  traffic.age(220.01);
  EXPECT_EQ(target(), nullptr);
}

}  // namespace
