#include "AllocationCounter.h"
#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "GDL90Frames.h"
#include "GDL90MessageStore.h"
#include "TalosTemperatureMessage.h"
#include "UATUplinkGDL90Message.h"
#include "UnknownGDL90Message.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Which bytes closed an accepted frame.
std::vector<size_t> acceptingBytes(GDL90Parser& parser, const Bytes& bytes) {
  std::vector<size_t> accepted;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (parser.parse(bytes[i])) accepted.push_back(i);
  return accepted;
}

// The accepted frames, the bytes given in pieces of at most `piece` to the parser's run reading.
std::vector<Bytes> framesInPieces(GDL90Parser& parser, const Bytes& bytes, size_t piece) {
  std::vector<Bytes> accepted;
  for (size_t at = 0; at < bytes.size(); at += piece) {
    const unsigned char* p = bytes.data() + at;
    const unsigned char* end = p + std::min(piece, bytes.size() - at);
    while (p < end)
      if (parser.parse(p, end)) accepted.emplace_back(parser.getRawData(), parser.getRawData() + parser.getRawDataSize());
  }
  return accepted;
}

std::vector<int> kinds(const std::vector<std::unique_ptr<IGDL90Message>>& messages) {
  std::vector<int> result;
  for (const auto& message : messages) result.push_back(message->getType());
  return result;
}

}  // namespace

TEST(GDL90FrameCheckTest, IsTheInterfaceDocumentsCRCOverEveryBit) {
  const Bytes heartbeat = frames::documentHeartbeat();
  EXPECT_EQ(computeGDL90CRC(heartbeat.data(), 7), 0x8BB3);
  EXPECT_EQ(computeGDL90CRC(nullptr, 0), 0);
  // Any single changed bit changes the check.
  for (size_t bit = 0; bit < 8 * heartbeat.size(); ++bit) {
    Bytes changed = heartbeat;
    changed[bit / 8] ^= static_cast<unsigned char>(1 << (bit % 8));
    EXPECT_NE(computeGDL90CRC(changed.data(), 7), 0x8BB3) << bit;
  }
}

namespace {

// The interface document's definition, one bit at a time: each byte enters the register at its low
// end, and every bit shifted out at the top is reduced by the polynomial.
uint16_t bitwiseCRC(const Bytes& bytes) {
  uint32_t crc = 0;
  for (unsigned char byte : bytes)
    for (int bit = 7; bit >= 0; --bit) {
      crc = (crc << 1) | ((byte >> bit) & 1u);
      if (crc & 0x10000) crc ^= 0x11021;
    }
  return static_cast<uint16_t>(crc);
}

}  // namespace

TEST(GDL90FrameCheckTest, IsTheBitwiseDefinitionForEveryLength) {
  Bytes bytes;
  for (unsigned i = 0; i < 80; ++i) {
    EXPECT_EQ(computeGDL90CRC(bytes.data(), static_cast<unsigned>(bytes.size())), bitwiseCRC(bytes)) << i;
    bytes.push_back(static_cast<unsigned char>(i * 151 + 7));
  }
  const Bytes ones(37, 0xFF);
  EXPECT_EQ(computeGDL90CRC(ones.data(), 37), bitwiseCRC(ones));
}

TEST(GDL90FrameTest, TheDocumentsHeartbeatFrameClosesOnItsLastByteOnly) {
  const Bytes expected = {0x7E, 0x00, 0x81, 0x41, 0xDB, 0xD0, 0x08, 0x02, 0xB3, 0x8B, 0x7E};
  EXPECT_EQ(frames::frame(frames::documentHeartbeat()), expected);
  GDL90Parser parser;
  EXPECT_EQ(acceptingBytes(parser, expected), std::vector<size_t>{10});
  EXPECT_EQ(parser.getRawDataSize(), 11u);
  EXPECT_EQ(Bytes(parser.getRawData(), parser.getRawData() + 11), expected);
  EXPECT_EQ(frames::frame({}), (Bytes{0x7E, 0x00, 0x00, 0x7E}));
}

TEST(GDL90FrameTest, FlagsOpenAndCloseFramesAsDevicesSendThem) {
  const Bytes heartbeat = frames::frame(frames::documentHeartbeat());
  const Bytes traffic = frames::frame(frames::documentTraffic());
  const Bytes shared = frames::concat({Bytes(heartbeat.begin(), heartbeat.end() - 1), traffic});
  const struct {
    const char* what;
    Bytes stream;
    std::vector<int> kinds;
  } cases[] = {
      {"noise before the first flag", frames::concat({{0x01, 0x7D, 0x55}, heartbeat}), {IGDL90Message::HEARTBEAT}},
      {"a second flag restarts the frame", frames::concat({{0x7E}, heartbeat}), {IGDL90Message::HEARTBEAT}},
      {"each frame with its own flags", frames::concat({heartbeat, traffic}),
       {IGDL90Message::HEARTBEAT, IGDL90Message::TRAFFIC}},
      // The closing flag of one frame is no opening flag of the next: the second is lost.
      {"a shared flag", shared, {IGDL90Message::HEARTBEAT}},
  };
  for (const auto& c : cases) {
    GDL90Parser parser;
    EXPECT_EQ(kinds(frames::parse(parser, c.stream)), c.kinds) << c.what;
  }
}

TEST(GDL90FrameTest, StuffedBytesComeBackUnchanged) {
  // 7D then 7E stores 5E and does not end the frame.
  GDL90Parser raw;
  for (unsigned char byte : {0x7E, 0x11, 0x7D, 0x7E}) EXPECT_FALSE(raw.parse(byte));
  EXPECT_EQ(raw.getRawData()[2], 0x5E);

  std::vector<Bytes> messages = {{0x7E, 0x7D, 0x7E, 0x7D}, {0x4C, 0x7D, 0x5D, 0x7E, 0x5E, 0x20}};
  // Messages whose check has a byte to stuff, low and high.
  for (unsigned value = 0; messages.size() < 4 && value < 65536; ++value) {
    const Bytes m = {0x65, static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    const uint16_t crc = computeGDL90CRC(m.data(), 3);
    const bool low = (crc & 0xFF) == 0x7E || (crc & 0xFF) == 0x7D;
    const bool high = (crc >> 8) == 0x7E || (crc >> 8) == 0x7D;
    if ((messages.size() == 2 && low) || (messages.size() == 3 && high)) messages.push_back(m);
  }
  ASSERT_EQ(messages.size(), 4u);
  for (const Bytes& message : messages) {
    const Bytes framed = frames::frame(message);
    GDL90Parser parser;
    EXPECT_EQ(acceptingBytes(parser, framed), std::vector<size_t>{framed.size() - 1});
    EXPECT_EQ(parser.getRawDataSize(), message.size() + 4);
    EXPECT_EQ(Bytes(parser.getRawData() + 1, parser.getRawData() + 1 + message.size()), message);
  }
}

TEST(GDL90FrameTest, ACheckOfZeroIsTestedLikeAnyOther) {
  DiagnosticsCapture diagnostics;
  // Made-up content with the check bytes 00 00 is refused.
  GDL90Parser parser;
  EXPECT_TRUE(frames::parse(parser, {0x7E, 0x14, 0x01, 0x02, 0x00, 0x00, 0x7E}).empty());
  EXPECT_NE(diagnostics.take().find("GDL90 refused input: a frame with the check 0 where its bytes give "),
            std::string::npos);
  // A message whose check really is 0 is taken.
  Bytes zeroCheck = frames::concat({frames::documentHeartbeat(), {0, 0}});
  for (unsigned suffix = 0; suffix < 65536 && computeGDL90CRC(zeroCheck.data(), 9) != 0; ++suffix) {
    zeroCheck[7] = static_cast<unsigned char>(suffix >> 8);
    zeroCheck[8] = static_cast<unsigned char>(suffix);
  }
  ASSERT_EQ(computeGDL90CRC(zeroCheck.data(), 9), 0);
  EXPECT_EQ(frames::parse(parser, frames::frame(zeroCheck)).size(), 1u);
  EXPECT_EQ(diagnostics.take(), "");
}

TEST(GDL90FrameTest, DamagedAndOverlongFramesAreReportedAndTheParserGoesOn) {
  ManualClock clock(10);
  DiagnosticsCapture diagnostics;
  GDL90Parser parser;
  Bytes damaged = frames::frame(frames::documentHeartbeat());
  damaged[3] ^= 0x01;
  EXPECT_TRUE(frames::parse(parser, damaged).empty());
  EXPECT_NE(diagnostics.take().find("GDL90 refused input: a frame with the check 35763 where its bytes give " +
                                    std::to_string(computeGDL90CRC(damaged.data() + 1, 7))),
            std::string::npos);

  // The longest frame fills the buffer up to its closing flag; one byte more overflows it.
  for (size_t length : {GDL90Parser::BUFFER_SIZE - 4, GDL90Parser::BUFFER_SIZE - 3}) {
    const Bytes longest = frames::frame(Bytes(length, 0x11));
    EXPECT_EQ(frames::parse(parser, longest).size(), length == GDL90Parser::BUFFER_SIZE - 4 ? 1u : 0u) << length;
  }
  Bytes overlong(GDL90Parser::BUFFER_SIZE, 0x11);
  overlong[0] = 0x7E;
  EXPECT_TRUE(frames::parse(parser, overlong).empty());
  // Further refusals are counted, and told with their count a minute after the first.
  EXPECT_EQ(diagnostics.take(), "");
  clock.advanceSecs(60);
  EXPECT_TRUE(frames::parse(parser, damaged).empty());
  EXPECT_EQ(diagnostics.take(), "GDL90 refused input 3 more times in 60 s, the last: a frame with the check 35763 "
                                "where its bytes give " +
                                    std::to_string(computeGDL90CRC(damaged.data() + 1, 7)) + "\n");
  // The rest of the over-long frame is ignored until the next flag.
  EXPECT_EQ(kinds(frames::parse(parser, frames::concat({{0x22, 0x7E}, frames::frame(frames::documentTraffic())}))),
            std::vector<int>{IGDL90Message::TRAFFIC});
}

TEST(GDL90FrameTest, LevilTextMessageCarriesTheSentence) {
  GDL90Parser parser;
  const Bytes framed = createLevilGDL90GPRMBMessage(0x12345678, "abc");
  ASSERT_EQ(acceptingBytes(parser, framed).size(), 1u);
  EXPECT_EQ(Bytes(parser.getRawData() + 1, parser.getRawData() + parser.getRawDataSize() - 3),
            (Bytes{0x4C, 0x45, 0x0B, 0x09, 0x34, 0x56, 0x78, 0x03, 0x61, 0x62, 0x63}));
  EXPECT_EQ(createLevilGDL90GPRMBMessage(0, "abc"),
            frames::frame({0x4C, 0x45, 0x0B, 0x09, 0x00, 0x00, 0x00, 0x03, 0x61, 0x62, 0x63}));
  // The length travels in one byte: a longer text would send a wrong length.
  DiagnosticsCapture diagnostics;
  EXPECT_FALSE(createLevilGDL90GPRMBMessage(0, std::string(255, 'x')).empty());
  EXPECT_TRUE(createLevilGDL90GPRMBMessage(0, std::string(256, 'x')).empty());
  EXPECT_NE(diagnostics.take().find("refused"), std::string::npos);
}

TEST(GDL90FrameTest, ReadingInRunsAcceptsAndReportsWhatByteByByteDoes) {
  Bytes damaged = frames::frame(frames::documentHeartbeat());
  damaged[3] ^= 0x01;
  Bytes overlong(GDL90Parser::BUFFER_SIZE + 20, 0x11);
  overlong[0] = 0x7E;
  const Bytes heartbeat = frames::frame(frames::documentHeartbeat());
  const Bytes stream = frames::concat({{0x01, 0x7D, 0x55}, heartbeat, frames::frame({0x4C, 0x7D, 0x5D, 0x7E, 0x5E, 0x20}),
                                       damaged, Bytes(heartbeat.begin(), heartbeat.end() - 1),
                                       frames::frame(frames::documentTraffic()), {0x7E, 0x7E}, overlong, {0x22, 0x7E},
                                       frames::frame(Bytes(GDL90Parser::BUFFER_SIZE - 4, 0x7D)), heartbeat});
  DiagnosticsCapture diagnostics;
  std::vector<Bytes> expected;
  {
    // What a parser counted is told when it goes: each one's reports are complete after its block.
    GDL90Parser byByte;
    for (unsigned char byte : stream)
      if (byByte.parse(byte)) expected.emplace_back(byByte.getRawData(), byByte.getRawData() + byByte.getRawDataSize());
  }
  const std::string expectedReports = diagnostics.take();
  ASSERT_EQ(expected.size(), 5u);
  for (size_t piece : {size_t{1}, size_t{2}, size_t{7}, size_t{16}, size_t{33}, size_t{4096}, stream.size()}) {
    std::vector<Bytes> found;
    {
      GDL90Parser parser;
      found = framesInPieces(parser, stream, piece);
    }
    EXPECT_EQ(found, expected) << piece;
    EXPECT_EQ(diagnostics.take(), expectedReports) << piece;
  }
}

// What a receiver with attitude and a Talos unit send, parsed in runs and decoded into the parser's
// slots, kept by the store in exchange for the messages they replace.
TEST(GDL90FrameTest, SteadyReceptionAllocatesNothing) {
  Bytes uplink(UATUplinkGDL90Message::MESSAGE_LENGTH, 0x33);
  uplink[0] = 0x07;
  const Bytes ahrs = {0x4C, 0x45, 0x01, 0x01, 0x00, 0x64, 0xFF, 0x9C, 0x03, 0x84, 0x00,
                      0x05, 0x00, 0x14, 0x00, 0x0A, 0x00, 0x5F, 0x13, 0x88, 0x01, 0xF4};
  GDL90Parser parser;
  GDL90MessageStore store;
  double now = 10;
  const auto receiveOneSecond = [&] {
    now += 1;
    const Bytes second = frames::concat(
        {frames::frame(frames::documentHeartbeat()), frames::frame(ahrs), frames::frame(frames::documentTraffic()),
         frames::frame(frames::report(0xC0FFEE, 47, 8, 3000, 100, 9, 0x0A)), frames::frame(uplink),
         frames::frame(frames::talos(0x41, 1, now, {20}, 21)), frames::frame({0x99, 0x01})});
    const unsigned char* p = second.data();
    const unsigned char* end = p + second.size();
    int kept = 0;
    const long allocations = allocationsOf([&] {
      while (p < end) {
        if (!parser.parse(p, end)) continue;
        std::unique_ptr<IGDL90Message>& message = parser.decode();
        const IGDL90Message::Type kind = message->getType();
        if (kind != IGDL90Message::TRAFFIC && kind != IGDL90Message::UAT_UPLINK) kept += store.offer(message, now);
      }
    });
    EXPECT_EQ(kept, 4);
    return allocations;
  };
  receiveOneSecond();  // the first message of each kind fills its slot
  receiveOneSecond();
  EXPECT_EQ(receiveOneSecond(), 0);
  ASSERT_NE(store.fresh<TalosTemperatureMessage>(IGDL90Message::TALOS_TEMPERATURE, now), nullptr);
  EXPECT_EQ(store.fresh<TalosTemperatureMessage>(IGDL90Message::TALOS_TEMPERATURE, now)->timeStamp, now);
}
