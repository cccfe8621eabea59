/*
 * Checks three records that carry lists of received data: UAT packages, wideband packages and CAN
 * frames. Each is serialised against hand-built bytes, read back, and then given damaged bodies.
 * They differ in what a failed read leaves behind: the UAT record loses its packages, the wideband
 * record keeps its old contents, and the CAN record keeps the frames read before the bad one.
 */
#include "CAN_Data.h"
#include "DiagnosticsCapture.h"
#include "HexDump.h"
#include "RecordBytes.h"
#include "UATUplink_Data.h"
#include "Wideband_Data.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

UATUplinkPackage package(size_t length, unsigned char fill, bool downlink) {
  return {std::vector<unsigned char>(length, fill), downlink};
}

TEST(UATUplinkData, PackagesTravelWithLengthAndDirection) {
  UATUplink_Data empty;
  EXPECT_EQ(ISensorData::UAT_UPLINK, empty.getType());
  EXPECT_EQ(Bytes({0, 0, 0, 0}), bodyOf(empty));

  UATUplink_Data data;
  data.packages = {package(432, 0x11, false), package(34, 0x22, true)};
  const Bytes body = bodyOf(data);
  // A 4-byte count, then a 4-byte length before each package: 4 + 4 + 432 + 4 + 34 = 478.
  ASSERT_EQ(478u, body.size());
  EXPECT_EQ(BodyBuilder().add(uint32_t{2}).add(uint32_t{432}).bytes, Bytes(body.begin(), body.begin() + 8));
  // The top bit of the length word marks a downlink and the remaining bits hold the length, 0x22 =
  // 34.
  EXPECT_EQ(BodyBuilder().add(uint32_t{0x80000022}).bytes, Bytes(body.begin() + 440, body.begin() + 444));
  UATUplink_Data copy;
  // The old package must be gone after reading, since the list is replaced.
  copy.packages = {package(3, 0, false)};
  ASSERT_TRUE(read(copy, body));
  ASSERT_EQ(2u, copy.packages.size());
  EXPECT_EQ(data.packages[0].data, copy.packages[0].data);
  EXPECT_FALSE(copy.packages[0].isDownlink);
  EXPECT_EQ(data.packages[1].data, copy.packages[1].data);
  EXPECT_TRUE(copy.packages[1].isDownlink);
}

TEST(UATUplinkData, MalformedBodiesLeaveNoPackages) {
  UATUplink_Data source;
  source.packages = {package(10, 1, false), package(20, 2, true)};
  Bytes threeAnnounced = bodyOf(source);
  // The low byte of the count now announces three packages where two follow.
  threeAnnounced[0] = 3;
  const Bytes good = bodyOf(source);
  Bytes trailing = good;
  trailing.push_back(0);
  const Bytes cases[] = {
      threeAnnounced,
      trailing,
      Bytes(good.begin(), good.end() - 1),
      BodyBuilder().add(uint32_t{0x40000001}).add(uint32_t{0}).bytes,  // a count whose four bytes each wrap 32 bits
      BodyBuilder().add(uint32_t{1}).add(uint32_t{0x7FFFFFFF}).bytes,
      Bytes({1, 0}),
  };
  for (const Bytes& body : cases) {
    SCOPED_TRACE(body.size());
    UATUplink_Data data;
    // Starts with a package so that the check can tell an emptied list from one that was left
    // alone.
    data.packages = {package(5, 5, false)};
    EXPECT_FALSE(read(data, body));
    EXPECT_TRUE(data.packages.empty());
  }
}

TEST(UATUplinkData, TheBufferGrowsToWhatTheBodyNeedsAndIsReused) {
  UATUplink_Data data;
  // The package takes 8 bytes on top of its data, so 2992 makes a body of 3000.
  data.packages = {package(2992, 7, false)};
  DiagnosticsCapture capture;
  EXPECT_EQ(3000u, bodyOf(data).size());
  EXPECT_EQ("realloc bufLen: 3000\n", capture.take());
  data.packages = {package(2492, 7, false)};
  EXPECT_EQ(2500u, bodyOf(data).size());
  EXPECT_EQ("", capture.take());
  data.packages = {package(3996, 7, false)};
  EXPECT_EQ(4004u, bodyOf(data).size());
  // 4004 bytes are needed, but the buffer goes to 6000, twice its previous size. The 2500-byte
  // body before it fitted and reported nothing.
  EXPECT_EQ("realloc bufLen: 6000\n", capture.take());
}

TEST(UATUplinkData, PrintShowsEveryPackageWithItsBytes) {
  UATUplink_Data data;
  data.packages = {package(2, 0x41, true)};
  DiagnosticsCapture capture;
  data.print();
  std::ostringstream dump;
  hex_dump(dump, data.packages[0].data.data(), 2, true);
  EXPECT_EQ("UAT Package Count: 1\nUAT Package 0 has length 2 isDownlink: 1\n" + dump.str(), capture.take());
  // The expected text above comes from hex_dump itself, so the start of the dump is checked
  // separately against a literal.
  EXPECT_EQ(0u, dump.str().find("41 41 "));
}

TEST(WidebandData, PackagesTravelBehindTheHeaderWord) {
  Wideband_Data data;
  EXPECT_EQ(ISensorData::WIDEBAND_DATA, data.getType());
  data.headerWord = 0xCAFE;
  data.packages = {{{1, 2, 3}}, {{4, 5, 6, 7, 8}}};
  const Bytes expected = BodyBuilder()
                             .add(uint32_t{0xCAFE})
                             .add(uint32_t{2})
                             .add(uint16_t{3})
                             .addBytes({1, 2, 3})
                             .add(uint16_t{5})
                             .addBytes({4, 5, 6, 7, 8})
                             .bytes;
  // Two 4-byte words, then a 2-byte length before each package: 8 + 2 + 3 + 2 + 5 = 20.
  EXPECT_EQ(20u, expected.size());
  EXPECT_EQ(expected, bodyOf(data));
  Wideband_Data copy;
  ASSERT_TRUE(read(copy, expected));
  EXPECT_EQ(0xCAFEu, copy.headerWord);
  ASSERT_EQ(2u, copy.packages.size());
  EXPECT_EQ(Bytes({4, 5, 6, 7, 8}), copy.packages[1].data);
}

TEST(WidebandData, AnOversizedPackageIsCutToWhatItsLengthFieldHolds) {
  Wideband_Data data;
  data.packages = {{Bytes(70000, 9)}};
  const Bytes body = bodyOf(data);
  // A 16-bit length holds at most 65535. Both the length and the bytes must be cut to it: storing
  // 70000 unchecked would leave 4464 in the field and the reader would lose its place.
  EXPECT_EQ(8u + 2 + 0xFFFF, body.size());
  Wideband_Data copy;
  ASSERT_TRUE(read(copy, body));
  EXPECT_EQ(0xFFFFu, copy.packages[0].data.size());
}

TEST(WidebandData, MalformedBodiesChangeNothing) {
  Wideband_Data source;
  source.packages = {{{1, 2, 3}}};
  const Bytes good = bodyOf(source);
  Bytes trailing = good;
  trailing.push_back(1);
  Bytes counted = good;
  // Bytes 4 to 7 are the package count, set here to the largest 32-bit value.
  counted[4] = 0xFF;
  counted[5] = counted[6] = counted[7] = 0xFF;
  // The last case stops after 6 bytes, in the middle of the count.
  const Bytes cases[] = {Bytes(good.begin(), good.end() - 1), trailing, counted, Bytes(good.begin(), good.begin() + 6)};
  for (const Bytes& body : cases) {
    SCOPED_TRACE(body.size());
    Wideband_Data data;
    data.headerWord = 7;
    data.packages = {{{9}}};
    EXPECT_FALSE(read(data, body));
    EXPECT_EQ(7u, data.headerWord);
    ASSERT_EQ(1u, data.packages.size());
  }
}

// Copies without a bounds check, so a caller may pass at most the eight bytes a frame has room
// for.
CAN_Data::Data frame(std::initializer_list<uint8_t> bytes, uint32_t time) {
  CAN_Data::Data data;
  data.length = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), data.data);
  data.timeStamp = time;
  return data;
}

TEST(CANData, FramesTravelInIdentifierOrder) {
  CAN_Data data;
  EXPECT_EQ(ISensorData::CAN_DATA, data.getType());
  data.timeStamp = 1000;
  // The higher identifier is inserted first, yet 0x100 is expected first in the body, so the order
  // comes from the identifier and not from insertion.
  data.frames[0x200] = frame({1, 2, 3, 4, 5, 6, 7, 8}, 900);
  data.frames[0x100] = frame({0xAB, 0xCD}, 800);
  const Bytes expected = BodyBuilder()
                             .add(uint32_t{1000})
                             .add(uint32_t{0x100})
                             .add(uint8_t{2})
                             .addBytes({0xAB, 0xCD})
                             .add(uint32_t{800})
                             .add(uint32_t{0x200})
                             .add(uint8_t{8})
                             .addBytes({1, 2, 3, 4, 5, 6, 7, 8})
                             .add(uint32_t{900})
                             .bytes;
  EXPECT_EQ(32u, expected.size());
  EXPECT_EQ(expected, bodyOf(data));

  CAN_Data merged;
  // Reading merges: frame 0x300 is not in the body and must survive next to the two that are,
  // which gives three.
  merged.frames[0x300] = frame({9}, 5);
  ASSERT_TRUE(read(merged, expected));
  EXPECT_EQ(1000u, merged.timeStamp);
  ASSERT_EQ(3u, merged.frames.size());
  EXPECT_EQ(9, merged.frames.at(0x300).data[0]);
  EXPECT_EQ(2, merged.frames.at(0x100).length);
  EXPECT_EQ(900u, merged.frames.at(0x200).timeStamp);
}

TEST(CANData, AFrameLengthBeyondItsRoomIsCutWhenSent) {
  CAN_Data data;
  data.frames[1] = frame({1, 2, 3}, 4);
  data.frames[1].length = 200;
  const Bytes body = bodyOf(data);
  // Time stamp (4), then identifier, length and frame time (9), then the data cut to 8 bytes. Byte
  // 8 is the length field, which must state the cut length and not 200.
  EXPECT_EQ(4u + 9 + 8, body.size());
  EXPECT_EQ(8, body[8]);
}

TEST(CANData, ABadFrameZeroesItsEntryAndEndsTheReading) {
  const Bytes good =
      BodyBuilder().add(uint32_t{50}).add(uint32_t{0x10}).add(uint8_t{1}).add(uint8_t{7}).add(uint32_t{40}).bytes;
  struct Case {
    const char* name;
    Bytes tail;
  };
  // In the first case 13 bytes follow, enough for nine data bytes and a time stamp, so the limit
  // of 8 is the sole reason to reject it. The other two run out of bytes in the data and in the
  // time stamp.
  const Case cases[] = {
      {"length above 8", BodyBuilder().add(uint32_t{0x20}).add(uint8_t{9}).addZeros(13).bytes},
      {"frame past the end", BodyBuilder().add(uint32_t{0x20}).add(uint8_t{4}).addBytes({1, 2}).bytes},
      {"time stamp past the end", BodyBuilder().add(uint32_t{0x20}).add(uint8_t{0}).add(uint16_t{0}).bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAN_Data data;
    // An older frame under the identifier of the bad one, to show that its entry is zeroed and not
    // left with stale data.
    data.frames[0x20] = frame({1, 2, 3}, 30);
    Bytes body = good;
    body.insert(body.end(), c.tail.begin(), c.tail.end());
    EXPECT_FALSE(read(data, body));
    EXPECT_EQ(7, data.frames.at(0x10).data[0]);
    EXPECT_EQ(0, data.frames.at(0x20).length);
    EXPECT_EQ(0u, data.frames.at(0x20).timeStamp);

    CAN_Data fresh;
    EXPECT_FALSE(read(fresh, body));
    // Where no entry existed, the bad frame must not create one.
    EXPECT_EQ(0u, fresh.frames.count(0x20));
  }
}

TEST(CANData, ShortBodiesSetOnlyTheTimeStamp) {
  for (size_t size = 4; size <= 8; ++size) {
    SCOPED_TRACE(size);
    CAN_Data data;
    data.frames[0x20] = frame({1}, 30);
    Bytes body = BodyBuilder().add(uint32_t{77}).add(uint32_t{0x20}).bytes;
    body.resize(size);
    // Four bytes are a complete body without frames. With 5 to 8 bytes a frame has begun but its
    // length is missing, so reading fails, though the time stamp has already been taken over.
    EXPECT_EQ(size == 4, read(data, body));
    EXPECT_EQ(77u, data.timeStamp);
    // Even at 8 bytes, where identifier 0x20 is complete, its entry stays as it was: an entry is
    // zeroed once a length has been read, not before.
    EXPECT_EQ(1, data.frames.at(0x20).length);
  }
  CAN_Data data;
  data.timeStamp = 3;
  // Three bytes do not make up a time stamp, so the old one remains.
  EXPECT_FALSE(read(data, Bytes({1, 2, 3})));
  EXPECT_EQ(3u, data.timeStamp);
}

TEST(CANData, PrintListsTheIdentifiers) {
  CAN_Data data;
  data.frames[512] = frame({}, 0);
  data.frames[256] = frame({}, 0);
  DiagnosticsCapture capture;
  data.print();
  // Identifiers are printed in decimal and in ascending order, with a comma before each one
  // including the first.
  EXPECT_EQ("CAN Frames: ,256 ,512\n", capture.take());
  Wideband_Data wideband;
  wideband.packages.resize(3);
  wideband.print();
  EXPECT_EQ("Wideband Data package: count: 3\n", capture.take());
}

}  // namespace
