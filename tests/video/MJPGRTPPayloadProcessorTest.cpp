#include "MJPGRTPPayloadProcessor.h"

#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "JPEGMemoryDecoder.h"
#include "RTPReceiver.h"
#include "RtpPackets.h"
#include "TestJpeg.h"
#include "rtpJpegHeaders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string asText(const unsigned char* bytes, size_t length) {
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

// One processor for the whole program: it holds a 16 MB frame buffer.
MJPGRTPPayloadProcessor& sharedRtpJpegProcessor() {
  static MJPGRTPPayloadProcessor processor;
  return processor;
}

// Runs the payloads with the given sequence numbers through a receiver (window 0, so packets pass in
// arrival order) into the processor; true when the last completed a frame.
bool feedRtpJpegPackets(MJPGRTPPayloadProcessor& processor, const std::vector<std::string>& payloads,
                        const std::vector<uint16_t>& sequences) {
  QueuedDatagrams endpoint;
  RTPReceiver receiver(&endpoint, 0, false);
  bool completed = false;
  for (size_t i = 0; i < payloads.size(); ++i) {
    endpoint.push(rtppackets::datagram(sequences[i], i + 1 == payloads.size(), payloads[i]));
    completed = processor.update(receiver.recvPacket());
  }
  return completed;
}

// The same with consecutive sequence numbers from `first`.
bool feedRtpJpegFrame(MJPGRTPPayloadProcessor& processor, const std::vector<std::string>& payloads, uint16_t first) {
  std::vector<uint16_t> sequences;
  for (size_t i = 0; i < payloads.size(); ++i) sequences.push_back(uint16_t(first + i));
  return feedRtpJpegPackets(processor, payloads, sequences);
}

std::string firstQuantTables(const std::string& jpeg) {
  std::string tables;
  for (const std::string& segment : testjpeg::segments(jpeg, 0xDB)) tables += segment.substr(1, 64);
  return tables;
}

}  // namespace

TEST(RtpJpegHeaders, MatchTheTablesOfAStandardEncoder) {
  // libjpeg at quality 50 uses the standard quantization tables unscaled, and its Huffman tables are
  // the standard ones: the rebuilt headers must carry exactly the same bytes.
  const std::vector<unsigned char> rgb = testjpeg::gradientPicture(32, 16);
  const std::string jpeg = testjpeg::encodeRgb(rgb, 32, 16);
  unsigned char luminance[64];
  unsigned char chrominance[64];
  rtpjpeg::makeTables(50, luminance, chrominance);
  EXPECT_EQ(asText(luminance, 64) + asText(chrominance, 64), firstQuantTables(jpeg));

  unsigned char headers[rtpjpeg::kMaxHeaderLength];
  const int length = rtpjpeg::makeHeaders(headers, 1, 4, 2, luminance, chrominance, 0);
  const std::string rebuilt = asText(headers, size_t(length)) + "\xFF\xD9";
  EXPECT_EQ(testjpeg::segments(rebuilt, 0xC4), testjpeg::segments(jpeg, 0xC4));
  EXPECT_EQ(testjpeg::segments(rebuilt, 0xC0).at(0).substr(0, 5), std::string("\x08\x00\x10\x00\x20", 5));
}

TEST(RtpJpegHeaders, ScaleTablesByQAndWriteTypeAndRestartSegments) {
  unsigned char luminance[64];
  unsigned char chrominance[64];
  rtpjpeg::makeTables(0, luminance, chrominance);
  EXPECT_EQ(luminance[0], 255) << "Q 0 counts as 1: scale 5000, clamped to a byte";
  rtpjpeg::makeTables(99, luminance, chrominance);
  EXPECT_EQ(luminance[0], 1) << "scale 2: (16 * 2 + 50) / 100 = 0, raised to 1";
  rtpjpeg::makeTables(75, luminance, chrominance);
  EXPECT_EQ(luminance[0], 8) << "scale 50";

  struct Case {
    int type;
    unsigned int restart;
    unsigned char sampling;
  };
  for (const Case& c : {Case{0, 0, 0x21}, Case{1, 0, 0x22}, Case{1, 4, 0x22}}) {
    SCOPED_TRACE(c.type * 100 + int(c.restart));
    unsigned char headers[rtpjpeg::kMaxHeaderLength];
    const int length = rtpjpeg::makeHeaders(headers, c.type, 80, 60, luminance, chrominance, c.restart);
    const std::string rebuilt = asText(headers, size_t(length));
    const std::string frame = testjpeg::segments(rebuilt, 0xC0).at(0);
    EXPECT_EQ(frame.substr(1, 4), std::string("\x01\xE0\x02\x80", 4)) << "480 rows of 640";
    EXPECT_EQ((unsigned char)frame[7], c.sampling);
    const std::vector<std::string> restart = testjpeg::segments(rebuilt, 0xDD);
    if (c.restart == 0) {
      EXPECT_TRUE(restart.empty());
    } else {
      EXPECT_EQ(restart, std::vector<std::string>{std::string("\x00\x04", 2)});
    }
  }
}

TEST(MJPGRTPPayloadProcessor, RebuildsPacketisedFramesThatDecodeAsTheOriginal) {
  struct Case {
    const char* name;
    int quality;
    bool verticalSubsampling;
    unsigned int restartInterval;
    uint8_t q;
    uint16_t firstSequence;
    size_t chunk;
  };
  const std::vector<Case> cases = {
      {"tables from Q", 50, true, 0, 50, 10, 300},
      {"tables sent in band", 80, true, 0, 255, 10, 300},
      {"2 x 1 subsampling", 50, false, 0, 50, 10, 300},
      {"restart markers", 50, true, 4, 50, 10, 300},
      {"sequence wraps inside the frame", 50, true, 0, 50, 65533, 200},
      {"one packet", 50, true, 0, 50, 0, 1 << 20},
  };
  const unsigned int width = 96;
  const unsigned int height = 64;
  const std::vector<unsigned char> rgb = testjpeg::gradientPicture(width, height);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testjpeg::EncodeOptions options;
    options.quality = c.quality;
    options.verticalSubsampling = c.verticalSubsampling;
    options.restartInterval = c.restartInterval;
    const std::string jpeg = testjpeg::encodeRgb(rgb, width, height, options);

    rtppackets::JpegFrameHeader header;
    header.type = uint8_t((c.verticalSubsampling ? 1 : 0) + (c.restartInterval ? 64 : 0));
    header.q = c.q;
    header.width8 = width / 8;
    header.height8 = height / 8;
    header.restartInterval = uint16_t(c.restartInterval);
    header.tables = firstQuantTables(jpeg);
    const std::vector<std::string> payloads = rtppackets::jpegPayloads(header, testjpeg::scanData(jpeg), c.chunk);
    MJPGRTPPayloadProcessor& processor = sharedRtpJpegProcessor();
    ASSERT_TRUE(feedRtpJpegFrame(processor, payloads, c.firstSequence));

    RgbFrame expected;
    JPEGMemoryDecoder reference;
    ASSERT_TRUE(reference.decode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), expected));
    RgbFrame rebuilt;
    ASSERT_TRUE(processor.fillImage(rebuilt));
    EXPECT_EQ(processor.getWidth(), width);
    EXPECT_EQ(processor.getHeight(), height);
    EXPECT_EQ(rebuilt.width, width);
    EXPECT_EQ(rebuilt.height, height);
    EXPECT_TRUE(rebuilt.pixels == expected.pixels);
  }
}

TEST(MJPGRTPPayloadProcessor, DropsBrokenFramesAndKeepsWaitingForAFirstPacket) {
  const std::vector<unsigned char> rgb = testjpeg::gradientPicture(32, 32);
  const std::string jpeg = testjpeg::encodeRgb(rgb, 32, 32);
  rtppackets::JpegFrameHeader header;
  header.width8 = 4;
  header.height8 = 4;
  const std::vector<std::string> payloads = rtppackets::jpegPayloads(header, testjpeg::scanData(jpeg), 40);
  ASSERT_GE(payloads.size(), 3u);
  MJPGRTPPayloadProcessor& processor = sharedRtpJpegProcessor();
  // Each refusal a minute after the one before, so that the log tells each (further ones within a
  // minute are only counted).
  ManualClock clock(1e6);
  DiagnosticsCapture capture;
  const auto toldNext = [&](const std::string& reason) {
    const std::string told = capture.take();
    clock.advanceSecs(60);
    return told.find("MJPG refused input") != std::string::npos && told.find(reason) != std::string::npos;
  };

  // A lost packet drops the frame; so does a packet from the middle when none began it.
  std::vector<uint16_t> gap;
  for (size_t i = 0; i < payloads.size(); ++i) gap.push_back(uint16_t(i < 2 ? i : i + 1));
  EXPECT_FALSE(feedRtpJpegPackets(processor, payloads, gap));
  EXPECT_TRUE(toldNext("a frame broken by packet loss or reordering"));
  EXPECT_FALSE(feedRtpJpegFrame(processor, std::vector<std::string>(payloads.begin() + 1, payloads.end()), 5));
  EXPECT_EQ(capture.take(), "");
  RgbFrame frame;
  EXPECT_FALSE(processor.fillImage(frame));

  // A first packet whose headers do not fit its payload is refused with a message.
  rtppackets::JpegFrameHeader restart = header;
  restart.type = 65;
  std::string shortRestart = rtppackets::jpegHeader(restart, 0).substr(0, 12);
  EXPECT_FALSE(feedRtpJpegFrame(processor, {shortRestart}, 1));
  EXPECT_TRUE(toldNext("a packet too short for its restart header"));
  rtppackets::JpegFrameHeader inBand = header;
  inBand.q = 255;
  inBand.tables = std::string(128, '\x10');
  std::string cutTables = rtppackets::jpegPayloads(inBand, "scan", 100).at(0).substr(0, 60);
  EXPECT_FALSE(feedRtpJpegFrame(processor, {cutTables}, 1));
  EXPECT_TRUE(toldNext("a packet too short for its quantization table"));

  // After all that, a whole frame still comes through.
  EXPECT_TRUE(feedRtpJpegFrame(processor, payloads, 40));
  EXPECT_TRUE(processor.fillImage(frame));

  // A frame whose last packet was lost does not cost the next frame its first packet.
  QueuedDatagrams endpoint;
  RTPReceiver receiver(&endpoint, 0, false);
  uint16_t sequence = 100;
  for (size_t i = 0; i + 1 < payloads.size(); ++i) {
    endpoint.push(rtppackets::datagram(sequence++, false, payloads[i]));
    EXPECT_FALSE(processor.update(receiver.recvPacket()));
  }
  ++sequence;  // the lost one
  bool completed = false;
  for (size_t i = 0; i < payloads.size(); ++i) {
    endpoint.push(rtppackets::datagram(sequence++, i + 1 == payloads.size(), payloads[i], 1));
    completed = processor.update(receiver.recvPacket());
  }
  EXPECT_TRUE(completed);
  EXPECT_TRUE(toldNext("a frame broken by packet loss or reordering"));
}

TEST(MJPGRTPPayloadProcessor, InBandTablesOfAnotherLengthFallBackToQ99) {
  rtppackets::JpegFrameHeader header;
  header.q = 255;
  header.width8 = 1;
  header.height8 = 1;
  MJPGRTPPayloadProcessor& processor = sharedRtpJpegProcessor();
  ASSERT_TRUE(feedRtpJpegFrame(processor, rtppackets::jpegPayloads(header, "scan", 100), 1));
  unsigned char luminance[64];
  unsigned char chrominance[64];
  rtpjpeg::makeTables(99, luminance, chrominance);
  const std::string built = asText(processor.jpegData(), processor.jpegLength());
  EXPECT_EQ(firstQuantTables(built), asText(luminance, 64) + asText(chrominance, 64));
  EXPECT_EQ(built.substr(built.size() - 6), "scan\xFF\xD9");
}
