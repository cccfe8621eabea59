#include "ModeSDemodulator.h"
#include "ModeSSynth.h"
#include "TempDir.h"
#include "modeSParity.h"
#include "readFileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

struct Found {
  std::vector<ModeSMessage> messages;
  std::vector<ModeSMessage> usable() const {
    std::vector<ModeSMessage> good;
    for (const ModeSMessage& m : messages) {
      if (m.crcOk) good.push_back(m);
    }
    return good;
  }
};

Found demodulate(const std::vector<uint8_t>& iq, ModeSDecoder::Switches switches = ModeSDecoder::Switches()) {
  ModeSDecoder decoder(switches);
  ModeSDemodulator demodulator(decoder);
  std::vector<uint16_t> magnitudes(iq.size() / 2);
  ModeSDemodulator::computeMagnitudes(iq.data(), magnitudes.size(), magnitudes.data());
  Found found;
  demodulator.detect(magnitudes.data(), magnitudes.size(), 0,
                     [&found](const ModeSMessage& message) { found.messages.push_back(message); });
  return found;
}

std::string hexOf(const ModeSMessage& message) { return synth::toHex(message.bytes, message.bits / 8); }

TEST(ModeSDemodulator, FindsFramesOfAnyCarrierPhaseInNoise) {
  const std::vector<std::string> frames = {"8d4840d6202cc371c32ce0576098", "5d4d20237a55a6",
                                           "8d485020994409940838175b284f", "8d40621d58c382d690c8ac2863a7"};
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    synth::Signal signal(2000, 3.0, seed);
    for (size_t k = 0; k < frames.size(); ++k) signal.addFrame(100 + k * 400, synth::fromHex(frames[k]), 50.0);
    const std::vector<ModeSMessage> good = demodulate(signal.bytes()).usable();
    ASSERT_EQ(good.size(), frames.size());
    for (size_t k = 0; k < frames.size(); ++k) EXPECT_EQ(hexOf(good[k]), frames[k]);
  }
}

TEST(ModeSDemodulator, RepairsAFrameSentWithOneFlippedBit) {
  std::vector<uint8_t> frame = synth::fromHex("8d4840d6202cc371c32ce0576098");
  synth::flipBit(frame, 77);
  synth::Signal signal(600, 3.0, 11);
  signal.addFrame(50, frame, 50.0);
  const std::vector<ModeSMessage> good = demodulate(signal.bytes()).usable();
  ASSERT_EQ(good.size(), 1u);
  EXPECT_EQ(good[0].repairedBits, 77);
  EXPECT_EQ(hexOf(good[0]), "8d4840d6202cc371c32ce0576098");
}

TEST(ModeSDemodulator, NoiseAloneAndShortBlocksGiveNoMessage) {
  synth::Signal noise(20000, 20.0, 3);
  EXPECT_TRUE(demodulate(noise.bytes()).usable().empty());

  // A whole frame needs 240 samples after its preamble's start.
  synth::Signal signal(241, 0.5, 5);
  signal.addFrame(0, synth::fromHex("5d4d20237a55a6"), 50.0);
  std::vector<uint8_t> iq = signal.bytes();
  EXPECT_EQ(demodulate(iq).usable().size(), 1u);
  iq.resize(2 * 240);
  EXPECT_TRUE(demodulate(iq).messages.empty());
}

TEST(ModeSDemodulator, WeakFramesFailTheNoiseFilter) {
  synth::Signal signal(600, 0.5, 7);
  signal.addFrame(50, synth::fromHex("8d4840d6202cc371c32ce0576098"), 3.0);
  EXPECT_TRUE(demodulate(signal.bytes()).messages.empty());
}

uint32_t overlayOf(const ModeSMessage& m) {
  return modes::checksum(m.bytes, m.bits) ^ modes::receivedParity(m.bytes, m.bits);
}

// Whether an accepted message's parity really holds: extended squitters match exactly, all-call
// replies up to an interrogator code in the low seven bits (never a single bit there, which is a
// flipped bit); the other formats carry their address in the parity, which the decoder accepts
// only for an address seen lately.
bool parityHolds(const ModeSMessage& m) {
  const int format = m.bytes[0] >> 3;
  const uint32_t overlay = overlayOf(m);
  if (format == 17) return overlay == 0;
  if (format == 11) return (overlay & ~0x7Fu) == 0 && (overlay == 0 || (overlay & (overlay - 1)) != 0);
  return true;
}

// A real recording: 546 preambles pass the preamble and level tests, and 284 messages have a good
// parity or are repaired from one flipped bit, as many as an independent decoder finds. Its
// all-call replies answer interrogators with the codes 0 and 60; one, received with its last bit
// flipped, is repaired like that decoder does rather than read as a third interrogator of code 1.
// Six messages are sampled so far out of phase that only a second look at a corrected copy reads
// them.
TEST(ModeSDemodulator, DecodesTheRealRecording) {
  std::string bytes;
  ASSERT_TRUE(readFileBytes(sourceDir() + "/tests/sensorunit/fixtures/modes1.bin", bytes));
  const std::vector<uint8_t> iq(bytes.begin(), bytes.end());
  const std::vector<ModeSMessage> good = demodulate(iq).usable();
  size_t repaired = 0;
  std::vector<std::string> corrected;
  std::set<uint32_t> interrogatorCodes;
  for (const ModeSMessage& m : good) {
    repaired += m.repairedBits >= 0 ? 1 : 0;
    if (m.phaseCorrected) corrected.push_back(hexOf(m));
    if (m.downlinkFormat == 11) interrogatorCodes.insert(overlayOf(m));
    EXPECT_TRUE(parityHolds(m)) << hexOf(m);
  }
  EXPECT_GE(good.size(), 284u);
  EXPECT_GT(repaired, 0u);
  EXPECT_EQ(interrogatorCodes, (std::set<uint32_t>{0, 60}));
  EXPECT_TRUE(std::any_of(good.begin(), good.end(),
                          [](const ModeSMessage& m) { return m.repairedBits == 55 && hexOf(m) == "5d4d20237a55a6"; }));
  EXPECT_GE(corrected.size(), 6u);
  EXPECT_EQ(hexOf(good.front()).size(), 28u);
  EXPECT_TRUE(std::any_of(good.begin(), good.end(),
                          [](const ModeSMessage& m) { return hexOf(m) == "8f4d2023587f345e35837e2218b2"; }));
  // Read only in a second look: an extended squitter sampled late and an all-call reply sampled
  // early.
  for (const char* hex : {"8d4d2023991090ac888014a8ea96", "5d4d20237a55a6"}) {
    EXPECT_NE(std::find(corrected.begin(), corrected.end(), hex), corrected.end()) << hex;
  }
}

}  // namespace
