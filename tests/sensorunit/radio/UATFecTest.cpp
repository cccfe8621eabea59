/*
 * Tests the error correction of UAT frames at two levels: ReedSolomonCodec on single code words,
 * and the uatfec functions that use such codes on whole ADS-B and uplink frames. The tests make
 * random data, add parity with UATSynth, damage a known number of bytes, and compare both the
 * repaired bytes and the reported count. The generators have fixed seeds, so a failure can be
 * repeated.
 */
#include "ReedSolomonCodec.h"
#include "UATSynth.h"
#include "uatFec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

namespace {

// Puts `count` symbol errors at distinct random positions of the first `span` bytes.
void damageUatSymbols(std::vector<uint8_t>& word, int count, std::mt19937& random, size_t span = 0) {
  std::vector<size_t> positions(span ? span : word.size());
  std::iota(positions.begin(), positions.end(), 0);
  std::shuffle(positions.begin(), positions.end(), random);
  // The positions are distinct and the XOR value is 1 to 255, never 0, so exactly `count` bytes
  // differ afterwards.
  for (int k = 0; k < count; ++k) word[positions[k]] ^= static_cast<uint8_t>(1 + random() % 255);
}

std::vector<uint8_t> adsbPayload(std::mt19937& random, int payloadType, size_t bytes) {
  std::vector<uint8_t> data = uatsynth::randomBytes(random, bytes);
  // The payload type goes into the upper five bits: type 3 gives a first byte from 0x18 to 0x1f.
  // correctAdsbFrame() relies on it to tell basic from long.
  data[0] = static_cast<uint8_t>(payloadType << 3 | (data[0] & 7));
  return data;
}

}  // namespace

TEST(ReedSolomonCodec, CreationRefusesBadParametersAndNonPrimitivePolynomials) {
  struct Case {
    // A word has 255 - pad bytes, of which `roots` are parity: pad 225 with 12 roots leaves 18
    // data bytes, 207 with 14 leaves 34, and 163 with 20 leaves 72. Pad 243 with 12 roots would
    // leave none and is refused. For 0x11b the powers of x repeat after 51 steps, so they do not
    // reach all 255 non-zero values.
    int bits, polynomial, firstRoot, primitive, roots, pad;
    bool made;
  } cases[] = {
      {8, 0x187, 120, 1, 12, 225, true}, {8, 0x187, 120, 1, 14, 207, true}, {8, 0x187, 120, 1, 20, 163, true},
      {8, 0x100, 120, 1, 12, 225, false},  // not primitive
      {8, 0x11b, 120, 1, 12, 225, false},  // irreducible but not primitive
      {9, 0x187, 120, 1, 12, 225, false},  {8, 0x187, 256, 1, 12, 225, false}, {8, 0x187, 120, 0, 12, 225, false},
      {8, 0x187, 120, 1, 256, 0, false},   {8, 0x187, 120, 1, 12, 243, false}, {8, 0x187, 120, 1, 12, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReedSolomonCodec::create(c.bits, c.polynomial, c.firstRoot, c.primitive, c.roots, c.pad) != nullptr,
              c.made)
        << std::hex << c.polynomial << std::dec << " roots " << c.roots << " pad " << c.pad;
  }
}

TEST(ReedSolomonCodec, CorrectsUpToHalfTheParityAndRefusesOneMore) {
  struct Case {
    int roots, pad;
  } codes[] = {{12, 225}, {14, 207}, {20, 163}};
  std::mt19937 random(7);
  for (const Case& code : codes) {
    const auto codec = ReedSolomonCodec::create(8, 0x187, 120, 1, code.roots, code.pad);
    ASSERT_TRUE(codec);
    const int dataBytes = 255 - code.pad - code.roots;
    // With 12 roots this runs from 0 to 7 errors: 6 are corrected and 7 refused. A word with too
    // many errors can in principle lie close to another valid word, so the fixed seed matters for
    // the last round.
    for (int errors = 0; errors <= code.roots / 2 + 1; ++errors) {
      for (int trial = 0; trial < 20; ++trial) {
        const std::vector<uint8_t> sent = uatsynth::withParity(uatsynth::randomBytes(random, dataBytes), code.roots);
        std::vector<uint8_t> word = sent;
        damageUatSymbols(word, errors, random);
        // Kept so that a refused word can be shown to be as it was received, not half corrected.
        const std::vector<uint8_t> received = word;
        const int result = codec->decode(word.data());
        if (errors <= code.roots / 2) {
          EXPECT_EQ(result, errors) << "roots " << code.roots;
          EXPECT_EQ(word, sent);
        } else {
          // Beyond the code's reach: refused, the word untouched.
          EXPECT_EQ(result, ReedSolomonCodec::UNCORRECTABLE) << "roots " << code.roots;
          EXPECT_EQ(word, received);
        }
      }
    }
  }
}

TEST(ReedSolomonCodec, ReportsTheLocationsItCorrected) {
  const auto codec = ReedSolomonCodec::create(8, 0x187, 120, 1, 14, 207);
  std::mt19937 random(3);
  std::vector<uint8_t> word = uatsynth::withParity(uatsynth::randomBytes(random, 34), 14);
  // The word has 48 bytes, so these are its first byte, one inside the data and the last parity
  // byte. Locations count from the start of the shortened word, without the 207 padding symbols.
  for (int at : {0, 17, 47}) word[at] ^= 0x5a;
  int locations[14] = {};
  ASSERT_EQ(codec->decode(word.data(), locations), 3);
  // Compared as a set, so the order in which the codec lists the locations does not matter.
  EXPECT_EQ(std::set<int>(locations, locations + 3), (std::set<int>{0, 17, 47}));
}

TEST(UatFec, AdsbFramesAreToldApartByTheirPayloadType) {
  std::mt19937 random(11);
  // Both the code and the payload type must agree. A basic word has 12 parity bytes and takes 6
  // errors, a long one has 14 and takes 7. A basic word without errors still fails if its type is
  // 1, because type 0 alone is basic.
  struct Case {
    const char* what;
    int payloadType;
    bool longFrame;
    int errors;
    uatfec::AdsbResult result;
    int corrected;
  } cases[] = {
      {"clean basic", 0, false, 0, uatfec::ADSB_BASIC, 0},
      {"basic with 6 errors", 0, false, 6, uatfec::ADSB_BASIC, 6},
      {"basic with 7 errors", 0, false, 7, uatfec::ADSB_FAILED, uatfec::FAILED},
      {"basic word of type 1", 1, false, 0, uatfec::ADSB_FAILED, uatfec::FAILED},
      {"clean long", 1, true, 0, uatfec::ADSB_LONG, 0},
      {"long with 7 errors", 3, true, 7, uatfec::ADSB_LONG, 7},
      {"long with 8 errors", 3, true, 8, uatfec::ADSB_FAILED, uatfec::FAILED},
      // A long word of type 0 is not a long frame; read as basic, its first 30 bytes are no word.
      {"long word of type 0", 0, true, 0, uatfec::ADSB_FAILED, uatfec::FAILED},
  };
  for (const Case& c : cases) {
    const size_t dataBytes = c.longFrame ? 34 : 18;
    const std::vector<uint8_t> sent =
        uatsynth::withParity(adsbPayload(random, c.payloadType, dataBytes), c.longFrame ? 14 : 12);
    std::vector<uint8_t> frame = sent;
    // Errors stay inside the sent word; a basic frame's last 18 demodulated bytes are noise.
    damageUatSymbols(frame, c.errors, random);
    // Grown to the size of a long frame, which the call is always given: a basic word fills 30 of
    // the 48 bytes.
    frame.resize(uatfec::ADSB_FRAME_BYTES);
    for (size_t k = sent.size(); k < frame.size(); ++k) frame[k] = static_cast<uint8_t>(random());
    int corrected = -1;
    EXPECT_EQ(uatfec::correctAdsbFrame(frame.data(), &corrected), c.result) << c.what;
    EXPECT_EQ(corrected, c.corrected) << c.what;
    // The data bytes alone are compared; the parity after them is of no use to a caller.
    if (c.result != uatfec::ADSB_FAILED) {
      EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + static_cast<long>(dataBytes), frame.begin())) << c.what;
    }
  }
}

TEST(UatFec, UplinkInterleavingSpreadsABurstAndOneBadWordFailsTheFrame) {
  std::mt19937 random(5);
  const std::vector<uint8_t> data = uatsynth::randomBytes(random, 432);
  const std::vector<uint8_t> clean = uatsynth::uplinkFrame(data);
  unsigned char out[uatfec::UPLINK_OUTPUT_BYTES];
  int corrected = -1;

  ASSERT_TRUE(uatfec::correctUplinkFrame(clean.data(), out, &corrected));
  EXPECT_EQ(corrected, 0);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out));

  // 60 consecutive damaged bytes are 10 errors in each of the six words.
  std::vector<uint8_t> burst = clean;
  // Ten errors is the most a word with 20 parity bytes can take, so this burst is the longest that
  // is sure to be corrected.
  for (int k = 100; k < 160; ++k) burst[k] ^= 0xff;
  ASSERT_TRUE(uatfec::correctUplinkFrame(burst.data(), out, &corrected));
  EXPECT_EQ(corrected, 60);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out));

  // Block 2 with 11 errors (bytes k with k mod 6 = 2), the others clean.
  std::vector<uint8_t> oneBad = clean;
  // Touches bytes 2, 8 and so on up to 62, all in the same word. One error above the limit of 10
  // is enough, and the five clean words do not save the frame.
  for (int j = 0; j < 11; ++j) oneBad[6 * j + 2] ^= 0x11;
  EXPECT_FALSE(uatfec::correctUplinkFrame(oneBad.data(), out, &corrected));
  EXPECT_EQ(corrected, uatfec::FAILED);
}
