#include "JPEGMemoryDecoder.h"
#include "ThreadedJPEGDecoder.h"

#include "DiagnosticsCapture.h"
#include "TestJpeg.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

const unsigned char* jpegBytes(const std::string& jpeg) { return reinterpret_cast<const unsigned char*>(jpeg.data()); }

// A solid inverted-CMYK picture of the given ink values.
std::string solidCmykJpeg(unsigned char c, unsigned char m, unsigned char y, unsigned char k) {
  std::vector<unsigned char> cmyk;
  for (int i = 0; i < 16 * 16; ++i) cmyk.insert(cmyk.end(), {c, m, y, k});
  return testjpeg::encodeInvertedCmyk(cmyk, 16, 16);
}

// Calls update until the decoder reports, within a bound; false when it never did.
bool deliverDecodedFrame(ThreadedJPEGDecoder& decoder, const bool& reported) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!reported && std::chrono::steady_clock::now() < deadline) {
    decoder.update();
    std::this_thread::yield();
  }
  return reported;
}

}  // namespace

TEST(JPEGMemoryDecoder, DecodesRgbAndInvertedCmykPictures) {
  const std::vector<unsigned char> rgb = testjpeg::gradientPicture(64, 48);
  testjpeg::EncodeOptions best;
  best.quality = 100;
  const std::string jpeg = testjpeg::encodeRgb(rgb, 64, 48, best);
  JPEGMemoryDecoder decoder;
  RgbFrame frame;
  ASSERT_TRUE(decoder.decode(jpegBytes(jpeg), jpeg.size(), frame));
  ASSERT_EQ(frame.width, 64u);
  ASSERT_EQ(frame.height, 48u);
  int worst = 0;
  for (size_t i = 0; i < rgb.size(); ++i) worst = std::max(worst, std::abs(int(rgb[i]) - int(frame.pixels[i])));
  EXPECT_LE(worst, 40) << "within JPEG tolerance of the picture encoded";

  // Stored inverted: 255 means no ink. Red is magenta and yellow ink, so its cyan value is 255.
  struct Case {
    const char* name;
    unsigned char c, m, y, k;
    int r, g, b;
  };
  const std::vector<Case> cases = {
      {"red", 255, 0, 0, 255, 255, 0, 0},
      {"blue", 0, 0, 255, 255, 0, 0, 255},
      {"half black", 255, 255, 255, 128, 128, 128, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cmyk = solidCmykJpeg(c.c, c.m, c.y, c.k);
    ASSERT_TRUE(decoder.decode(jpegBytes(cmyk), cmyk.size(), frame));
    ASSERT_EQ(frame.pixels.size(), 16u * 16u * 3u);
    EXPECT_NEAR(frame.pixels[0], c.r, 4);
    EXPECT_NEAR(frame.pixels[1], c.g, 4);
    EXPECT_NEAR(frame.pixels[2], c.b, 4);
  }
}

TEST(JPEGMemoryDecoder, RefusesDamagedAndOversizedInputWithAMessage) {
  const std::vector<unsigned char> rgb = testjpeg::gradientPicture(64, 48);
  const std::string jpeg = testjpeg::encodeRgb(rgb, 64, 48);
  std::string huge = jpeg;
  const size_t frameHeader = huge.find("\xFF\xC0");
  ASSERT_NE(frameHeader, std::string::npos);
  huge[frameHeader + 5] = huge[frameHeader + 6] = huge[frameHeader + 7] = huge[frameHeader + 8] = '\x7F';
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"cut in the scan", jpeg.substr(0, jpeg.size() * 2 / 3),
       "JPEG refused input: a picture libjpeg cannot read: Premature end of JPEG file"},
      {"cut in the headers", jpeg.substr(0, 40), "JPEG refused input: a picture libjpeg cannot read: "},
      {"no JPEG", std::string(100, 'x'), "JPEG refused input: a picture libjpeg cannot read: Not a JPEG file"},
      {"32639 x 32639 pixels", huge, "JPEG refused input: a picture of 32639x32639 pixels"},
  };
  JPEGMemoryDecoder decoder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiagnosticsCapture capture;
    RgbFrame frame;
    // A decoder of its own tells this refusal (a stream's decoder tells only its first at once).
    JPEGMemoryDecoder fresh;
    EXPECT_FALSE(fresh.decode(jpegBytes(c.bytes), c.bytes.size(), frame));
    EXPECT_EQ(capture.take().rfind(c.message, 0), 0u);
    EXPECT_FALSE(decoder.decode(jpegBytes(c.bytes), c.bytes.size(), frame));
  }
  RgbFrame frame;
  EXPECT_FALSE(decoder.decode(nullptr, 0, frame));
  EXPECT_TRUE(decoder.decode(jpegBytes(jpeg), jpeg.size(), frame)) << "a good frame after the bad ones";
}

TEST(ThreadedJPEGDecoder, DeliversTheNewestRequestOnTheCallersThread) {
  const std::string wide = testjpeg::encodeRgb(testjpeg::gradientPicture(64, 48), 64, 48);
  const std::string narrow = testjpeg::encodeRgb(testjpeg::gradientPicture(64, 36), 64, 36);
  ThreadedJPEGDecoder decoder;
  bool reported = false;
  unsigned int height = 0;
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id calledOn;
  auto callback = [&](const RgbFrame* frame) {
    reported = true;
    calledOn = std::this_thread::get_id();
    height = frame ? frame->height : 0;
  };
  // The bytes are the caller's again at once: overwriting them must not change what is decoded.
  std::string bytes = wide;
  decoder.startDecoding(jpegBytes(bytes), uint32_t(bytes.size()), callback);
  bytes.assign(bytes.size(), '\0');
  ASSERT_TRUE(deliverDecodedFrame(decoder, reported));
  EXPECT_EQ(height, 48u);
  EXPECT_EQ(calledOn, caller);

  reported = false;
  decoder.startDecoding(jpegBytes(narrow), uint32_t(narrow.size()), callback);
  ASSERT_TRUE(deliverDecodedFrame(decoder, reported));
  EXPECT_EQ(height, 36u) << "a frame of another size gets a picture of its own size";

  DiagnosticsCapture capture;
  reported = false;
  const std::string cut = wide.substr(0, wide.size() / 2);
  decoder.startDecoding(jpegBytes(cut), uint32_t(cut.size()), callback);
  ASSERT_TRUE(deliverDecodedFrame(decoder, reported));
  EXPECT_EQ(height, 0u) << "a frame that does not decode is reported as none";
  EXPECT_NE(capture.take().find("decoding failed\n"), std::string::npos);
}
