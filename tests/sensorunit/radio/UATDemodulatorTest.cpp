/*
 * Tests the UAT demodulator from raw I/Q bytes to corrected frames. UatSignal builds the samples,
 * feedUatBlocks cuts them into blocks for process(), and the demodulator hands what it finds to a
 * UatFrameCollector, whose list is compared with the frames sent. Two tests go below that path and
 * give phases straight to checkSyncWord() and scan().
 */
#include "IUATFrameSink.h"
#include "UATDemodulator.h"
#include "UATSynth.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct CollectedUatFrame {
  bool uplink;
  std::vector<uint8_t> bytes;
  int corrected;
};

class UatFrameCollector : public IUATFrameSink {
 public:
  // The bytes are copied, because the pointer is the demodulator's and the frames are compared
  // after process() has returned.
  void handleAdsbFrame(const unsigned char* frame, int length, int corrected) override {
    frames.push_back({false, std::vector<uint8_t>(frame, frame + length), corrected});
  }
  // An uplink comes without a length: its data is always 432 bytes.
  void handleUplinkFrame(const unsigned char* frame, int corrected) override {
    frames.push_back({true, std::vector<uint8_t>(frame, frame + 432), corrected});
  }
  std::vector<CollectedUatFrame> frames;
};

std::vector<uint8_t> adsbData(std::mt19937& random, int payloadType, size_t bytes) {
  std::vector<uint8_t> data = uatsynth::randomBytes(random, bytes);
  // The payload type is the upper five bits of the first byte, and the lower three stay random. It
  // must fit the length sent, since type 0 marks a basic frame and other types a long one.
  data[0] = static_cast<uint8_t>(payloadType << 3 | (data[0] & 7));
  return data;
}

void feedUatBlocks(UATDemodulator& demodulator, const std::vector<uint8_t>& iq, size_t block) {
  for (size_t at = 0; at < iq.size(); at += block) {
    demodulator.process(iq.data() + at, static_cast<unsigned>(std::min(block, iq.size() - at)));
  }
}

// The phases of 36 bits of a word, as the demodulator's table gives them, with `wrong` bits inverted.
std::vector<uint16_t> syncPhases(uint64_t word, int wrong) {
  uatsynth::UatSignal signal(9, 2.0);
  // The mask inverts the lowest bits of the word: for wrong = 3 it is binary 111.
  signal.syncWord(word ^ ((1ULL << wrong) - 1));
  signal.idle(2);
  std::vector<uint16_t> phases;
  for (size_t k = 0; k + 1 < signal.iq.size(); k += 2) {
    // Samples are centred on 127.5. The angle from -pi to pi is moved to 0 to 2 pi and scaled to
    // 65536 steps, so angle 0 becomes 32768. Angle pi would be 65536, which the mask turns into 0,
    // the same phase as -pi.
    const double angle = std::atan2(signal.iq[k + 1] - 127.5, signal.iq[k] - 127.5);
    phases.push_back(static_cast<uint16_t>(std::lround((angle + M_PI) * 32768.0 / M_PI) & 0xffff));
  }
  return phases;
}

}  // namespace

TEST(UATDemodulator, ASyncWordMayHaveFourWrongBitsButNotFive) {
  for (uint64_t word : {UATDemodulator::ADSB_SYNC, UATDemodulator::UPLINK_SYNC}) {
    for (int wrong = 0; wrong <= 6; ++wrong) {
      const std::vector<uint16_t> phases = syncPhases(word, wrong);
      int16_t center = 0;
      EXPECT_EQ(UATDemodulator::checkSyncWord(phases.data(), word, &center), wrong <= 4) << wrong << " wrong bits";
    }
  }
}

TEST(UATDemodulator, FindsBasicLongAndUplinkFramesInNoisyBlocksOfAnySize) {
  std::mt19937 random(21);
  uatsynth::UatSignal signal(4);
  signal.idle(9000);
  std::vector<CollectedUatFrame> sent;
  for (int round = 0; round < 3; ++round) {
    // A basic frame with two symbol errors, a long frame with a wrong sync bit, an uplink with a burst.
    const std::vector<uint8_t> basic = adsbData(random, 0, 18);
    std::vector<uint8_t> basicWord = uatsynth::withParity(basic, 12);
    // Two damaged bytes are two symbol errors, hence the 2 expected as corrected. The inverted
    // sync bit of the long frame is not a symbol error and counts as 0.
    basicWord[3] ^= 0x40, basicWord[20] ^= 0x01;
    signal.frame(UATDemodulator::ADSB_SYNC, basicWord);
    signal.idle(300 + round * 17);
    sent.push_back({false, basic, 2});

    const std::vector<uint8_t> longData = adsbData(random, 1 + round, 34);
    signal.frame(UATDemodulator::ADSB_SYNC ^ (1ULL << 20), uatsynth::withParity(longData, 14));
    signal.idle(500);
    sent.push_back({false, longData, 0});

    const std::vector<uint8_t> uplink = uatsynth::randomBytes(random, 432);
    std::vector<uint8_t> interleaved = uatsynth::uplinkFrame(uplink);
    // Interleaving deals these 12 bytes out to six words, 2 to each, well within the 10 a word can
    // correct. The reported count is the sum, 12.
    for (int k = 40; k < 52; ++k) interleaved[k] = static_cast<uint8_t>(~interleaved[k]);
    signal.frame(UATDemodulator::UPLINK_SYNC, interleaved);
    signal.idle(700);
    sent.push_back({true, uplink, 12});
  }
  // scan() holds back the last 8976 phases for the next block, so without this tail the last frame
  // would stay waiting.
  signal.idle(9000);

  // Blocks of a dongle's size, and odd ones that cut samples and frames anywhere.
  for (size_t block : {size_t(262144), size_t(16384), size_t(4097), size_t(131073)}) {
    UatFrameCollector collector;
    // A new demodulator for each size, because one keeps leftover samples between blocks.
    UATDemodulator demodulator(collector);
    feedUatBlocks(demodulator, signal.iq, block);
    ASSERT_EQ(collector.frames.size(), sent.size()) << "blocks of " << block;
    for (size_t k = 0; k < sent.size(); ++k) {
      EXPECT_EQ(collector.frames[k].uplink, sent[k].uplink) << k;
      EXPECT_EQ(collector.frames[k].bytes, sent[k].bytes) << k;
      EXPECT_EQ(collector.frames[k].corrected, sent[k].corrected) << k;
    }
  }
}

TEST(UATDemodulator, ASyncWordInTheFirstPositionsOfTheStreamIsNotTested) {
  std::mt19937 random(2);
  uatsynth::UatSignal signal(8);
  // The frame is intact and enough samples follow it; that no idle time comes before it is what
  // keeps it from being found.
  signal.frame(UATDemodulator::ADSB_SYNC, uatsynth::withParity(adsbData(random, 0, 18), 12));
  signal.idle(20000);
  UatFrameCollector collector;
  UATDemodulator demodulator(collector);
  feedUatBlocks(demodulator, signal.iq, 262144);
  EXPECT_TRUE(collector.frames.empty());
}

TEST(UATDemodulator, TooFewSamplesAreKeptWholeForTheNextBlock) {
  UatFrameCollector collector;
  UATDemodulator demodulator(collector);
  // An uplink is 36 sync bits and 552 bytes, 4452 bits in all. With 36 bits more and two phases to
  // a bit that makes 8976, so nothing can be consumed yet. From 20000 phases, 2 * (10000 - 4488) =
  // 11024 are consumed.
  std::vector<uint16_t> phases(8976, 0);
  EXPECT_EQ(demodulator.scan(phases.data(), static_cast<int>(phases.size())), 0);
  phases.resize(20000);
  EXPECT_EQ(demodulator.scan(phases.data(), 20000), 2 * (20000 / 2 - 4452 - 36));
}

TEST(UATDemodulator, NoiseAloneGivesNoFrames) {
  // With four wrong bits allowed, 66712 of the 2^36 possible words pass for one sync word, so
  // noise can match by chance. Such a match must still not end as a frame.
  uatsynth::UatSignal signal(5, 60.0, 0.0);
  signal.idle(200000);
  UatFrameCollector collector;
  UATDemodulator demodulator(collector);
  feedUatBlocks(demodulator, signal.iq, 262144);
  EXPECT_TRUE(collector.frames.empty());
}
