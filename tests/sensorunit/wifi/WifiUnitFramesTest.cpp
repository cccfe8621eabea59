/*
 * Checks the wire format that the wififrame functions build and read, and how FusionProtocolParser
 * recovers frames from a byte stream. Expected bytes are partly spelled out by hand, so an error
 * in make() cannot hide in its own output. The parser tests then use make() as the source of good
 * frames, damage or split some, and compare the packets taken out with the count of dropped
 * frames.
 */
#include "FusionProtocolParser.h"
#include "wifiUnitFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

FrameBytes frameBytesOf(const std::string& text) { return FrameBytes(text.begin(), text.end()); }

FrameBytes joined(std::initializer_list<FrameBytes> parts) {
  FrameBytes all;
  for (const FrameBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

FrameBytes payload(std::initializer_list<uint8_t> bytes) { return FrameBytes(bytes); }

}  // namespace

TEST(WifiUnitFrames, KeepAliveAndPayloadFramesCarryTheSumOfKindAndPayload) {
  // The shortest frame has ten bytes: PREA, kind 4, no payload, the sum 4 and POST.
  EXPECT_EQ(wififrame::keepAlive(), (FrameBytes{0x50, 0x52, 0x45, 0x41, 0x04, 0x04, 0x50, 0x4F, 0x53, 0x54}));
  // 0x01 + 0xFF + 0x02 = 0x102: the sum keeps its low eight bits.
  const FrameBytes frame = wififrame::make(1, payload({0xFF, 0x02}));
  EXPECT_EQ(frame, joined({frameBytesOf("PREA"), payload({0x01, 0xFF, 0x02, 0x02}), frameBytesOf("POST")}));
  EXPECT_EQ(wififrame::checksum(frame.data(), frame.size()), 0x02);
  EXPECT_EQ(wififrame::checksum(frame.data(), 9), 0) << "nine bytes are no frame";

  FrameBytes numbers;
  wififrame::append(numbers, uint32_t{0x01020304});
  wififrame::append(numbers, 2.5);
  EXPECT_EQ(numbers.size(), 12u);
  EXPECT_EQ(numbers[0], 0x04) << "little-endian";
  double value = 0.0;
  // The uint32_t fills bytes 0 to 3, so the double starts at 4 and ends exactly at 12. Eight bytes
  // from offset 5 would need 13, and a failed read must leave its output at 7.
  EXPECT_TRUE(wififrame::read(numbers, 4, value));
  EXPECT_EQ(value, 2.5);
  uint64_t past = 7;
  EXPECT_FALSE(wififrame::read(numbers, 5, past)) << "a number across the end is not read";
  EXPECT_FALSE(wififrame::read(numbers, 13, past));
  EXPECT_EQ(past, 7u);
}

TEST(FusionProtocolParser, CutsFramesOutOfPiecesAndDropsWhatIsNoFrame) {
  const FrameBytes a = wififrame::make(1, payload({10, 20, 30}));
  const FrameBytes b = wififrame::make(2, payload({40}));
  FrameBytes wrongSum = wififrame::make(3, payload({1, 2}));
  // The sum is the byte just before the four of POST; XOR with a nonzero value always changes it.
  wrongSum[wrongSum.size() - 5] ^= 0x55;
  // "POST" inside a payload ends the frame early; what is cut off fails its sum.
  const FrameBytes postInside = wififrame::make(1, frameBytesOf("xPOSTy"));
  struct Case {
    const char* what;
    std::vector<FrameBytes> pieces;
    std::vector<FrameBytes> expected;
    unsigned long dropped;
  };
  // Only frames cut between PREA and POST count as dropped, not stray bytes. postInside is cut to
  // PREA, 0x01, 'x', POST, where 'x' (0x78) stands as the sum but 0x01 is due: one drop. Its tail
  // has no PREA and is skipped uncounted.
  const Case cases[] = {
      {"keep-alive alone", {wififrame::keepAlive()}, {wififrame::keepAlive()}, 0},
      {"garbage in front", {joined({frameBytesOf("xxPRxPOST"), a})}, {a}, 0},
      {"two in one datagram", {joined({a, b})}, {a, b}, 0},
      {"split over two", {FrameBytes(a.begin(), a.begin() + 7), FrameBytes(a.begin() + 7, a.end())}, {a}, 0},
      {"split inside the start", {FrameBytes(a.begin(), a.begin() + 2), FrameBytes(a.begin() + 2, a.end())}, {a}, 0},
      {"wrong sum, then a good one", {joined({wrongSum, b})}, {b}, 1},
      {"post inside the payload", {joined({postInside, a})}, {a}, 1},
      {"too short to hold a sum", {joined({frameBytesOf("PREA12POST"), frameBytesOf("PREAPOST"), b})}, {b}, 2},
  };
  for (const Case& c : cases) {
    // A fresh parser for each case keeps leftover bytes and the drop count from reaching the next
    // one.
    FusionProtocolParser parser;
    for (const FrameBytes& piece : c.pieces) parser.parse(piece.data(), piece.size());
    EXPECT_EQ(parser.takePackets(), c.expected) << c.what;
    EXPECT_EQ(parser.droppedFrames(), c.dropped) << c.what;
    // Must come after takePackets(), which is expected to empty the queue.
    EXPECT_FALSE(parser.hasPackets()) << c.what;
  }
}

TEST(FusionProtocolParser, KeepsNoMoreThanItMustOfBytesWithoutAWholeFrame) {
  FusionProtocolParser parser;
  const FrameBytes noStart(5000, 'P');
  parser.parse(noStart.data(), noStart.size());
  EXPECT_LE(parser.bufferedBytes(), 3u) << "without a start only what may begin one stays";

  // An open frame that never ends is given up once it would pass the limit; the next frame counts.
  FusionProtocolParser open;
  const FrameBytes start = frameBytesOf("PREA");
  // With the four bytes of PREA this fills the buffer exactly to the limit, which is still
  // allowed; the next piece is what goes past it.
  const FrameBytes filler(FusionProtocolParser::MAX_BUFFERED - 4, 0);
  open.parse(start.data(), start.size());
  open.parse(filler.data(), filler.size());
  EXPECT_EQ(open.bufferedBytes(), FusionProtocolParser::MAX_BUFFERED);
  const FrameBytes good = wififrame::make(1, payload({1}));
  open.parse(good.data(), good.size());
  EXPECT_EQ(open.takePackets(), std::vector<FrameBytes>{good});
}
