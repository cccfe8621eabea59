/*
 * Checks hand-written bytes against what the payload readers, the packers and the ADS-B text
 * reader make of them. A payload reader gets a pointer and a length and tells by its result
 * whether the length suffices, so the same array is passed twice, first one byte short and then
 * whole. The text reader works one character at a time and keeps its position between calls;
 * framesOfText() drives it and collects a frame whenever feed() says one is ready.
 */
#include "ADSBTextReader.h"
#include "unitProcedures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The frame is copied as soon as feed() returns true, because the same reader object goes on to
// the next line. The reader belongs to the caller, so a line may be split over two calls.
std::vector<ADSBTextReader::Frame> framesOfText(ADSBTextReader& reader, const std::string& text) {
  std::vector<ADSBTextReader::Frame> frames;
  for (char c : text) {
    if (reader.feed(c)) frames.push_back(reader.frame());
  }
  return frames;
}

}  // namespace

TEST(UnitProcedures, ReadPayloadsOnlyFromTheirMinimumLength) {
  // gyro z, x, y; acceleration z, x, y; time: behind one byte that is not read.
  const Bytes imu = {0xEE, 0x01, 0x00, 0x02, 0x00, 0xFF, 0xFF, 0x00, 0x40, 0x03, 0x00, 0x04, 0x00,
                     0x78, 0x56, 0x34, 0x12};
  unitproc::IMUSample sample{};
  EXPECT_FALSE(unitproc::readIMUSample(imu.data(), 16, sample)) << "16 bytes are one too few";
  ASSERT_TRUE(unitproc::readIMUSample(imu.data(), 17, sample));
  EXPECT_EQ(sample.gyroZ, 1);
  EXPECT_EQ(sample.gyroX, 2);
  EXPECT_EQ(sample.gyroY, -1);
  EXPECT_EQ(sample.accZ, 0x4000);
  EXPECT_EQ(sample.accX, 3);
  EXPECT_EQ(sample.accY, 4);
  EXPECT_EQ(sample.timeUs, 0x12345678u);

  // Low byte first: 0x10, 0x8A, 0x01, 0x00 is 0x00018A10, which is 100880. One index byte, four
  // for the pressure, two for the second reading and four for the time make the 11 bytes.
  const Bytes pressure = {1, 0x10, 0x8A, 0x01, 0x00, 0x05, 0x00, 1, 0, 0, 0};
  unitproc::PressureSample p{};
  EXPECT_FALSE(unitproc::readPressureSample(pressure.data(), 10, p));
  ASSERT_TRUE(unitproc::readPressureSample(pressure.data(), 11, p));
  EXPECT_EQ(p.index, 1);
  EXPECT_EQ(p.pressurePa, 100880u);
  EXPECT_EQ(p.secondReading, 5);
  EXPECT_EQ(p.timeUs, 1u);

  const Bytes info = {0x78, 0x56, 0x34, 0x12, 2, 1};
  unitproc::HardwareInfo hardware{};
  EXPECT_FALSE(unitproc::readHardwareInfo(info.data(), 5, hardware)) << "five bytes are ignored";
  ASSERT_TRUE(unitproc::readHardwareInfo(info.data(), 6, hardware));
  EXPECT_EQ(hardware.id, 0x12345678u);
  EXPECT_EQ(hardware.hardwareVersion, 2);
  EXPECT_EQ(hardware.apiVersion, 1);

  EXPECT_EQ(unitproc::minimumPayload(unitproc::SEND_ENVIRONMENT), 32);
  EXPECT_EQ(unitproc::minimumPayload(unitproc::SEND_CAN_MESSAGES), 0);
}

TEST(UnitProcedures, TextsAndCANMessagesUseWhatIsPresent) {
  const Bytes declaredTooLong = {10, 0, 'a', 'b', 'c'};
  EXPECT_EQ(unitproc::readText(declaredTooLong.data(), 5), "abc");
  EXPECT_EQ(unitproc::readText(declaredTooLong.data(), 1), "");
  // 300 characters are cut to 256, behind a two-byte length.
  EXPECT_EQ(unitproc::packText(std::string(300, 'x')).size(), 2u + 256u);
  EXPECT_EQ(unitproc::packText("ab"), (Bytes{2, 0, 'a', 'b'}));

  const Bytes none = {0, 0};
  EXPECT_TRUE(unitproc::readCANMessages(none.data(), 2).empty());
  // Two messages announced, the second cut off by the payload's end.
  const Bytes can = {2, 0, 0x23, 0x01, 0, 0, 2, 0, 0xAB, 0xCD, 0x24, 0x01, 0, 0, 8, 0, 1, 2};
  // The first message takes bytes 2 to 9. The second announces eight data bytes where two are
  // left, so it is dropped whole, although the count in front says 2.
  const auto messages = unitproc::readCANMessages(can.data(), static_cast<uint16_t>(can.size()));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].id, 0x123u);
  EXPECT_EQ(messages[0].length, 2);
  EXPECT_EQ(messages[0].data[0], 0xAB);
  EXPECT_EQ(messages[0].data[1], 0xCD);

  EXPECT_EQ(unitproc::packCounterParameters(1000, 200, true, 1),
            (Bytes{0xE8, 0x03, 0, 0, 0xC8, 0, 0, 0, 1, 1}));
}

TEST(ADSBTextReader, CutsFramesOutOfTheUnitsText) {
  const std::string pairs = "8D4840D6202CC371C32CE0576098";  // 14 bytes
  // A frame holds fifteen bytes; a line of 14 pairs leaves the last one at zero.
  const ADSBTextReader::Frame expected = {0x8D, 0x48, 0x40, 0xD6, 0x20, 0x2C, 0xC3, 0x71,
                                          0xC3, 0x2C, 0xE0, 0x57, 0x60, 0x98, 0x00};
  struct Case {
    const char* what;
    std::string text;
    size_t frames;
  };
  const std::vector<Case> cases = {
      {"star line", "*" + pairs + ";\r\n", 1},
      {"plus line skips one character", "+7" + pairs + ";\r\n", 1},
      {"lower case", "*8d4840d6202cc371c32ce0576098;\r\n", 1},
      {"noise before and between lines", "xx*" + pairs + ";\r\nzz*" + pairs + ";\r\n", 2},
      {"odd digit count", "*" + pairs + "A;\r\n", 0},
      {"missing carriage return", "*" + pairs + ";\n", 0},
      {"a character out of place", "*8D48G0D6;\r\n", 0},
      {"no pairs at all", "*;\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ADSBTextReader reader;
    const auto frames = framesOfText(reader, c.text);
    ASSERT_EQ(frames.size(), c.frames);
    for (const auto& frame : frames) EXPECT_EQ(frame, expected);
  }
}

TEST(ADSBTextReader, KeepsItsStateBetweenPiecesAndCapsTheFrame) {
  ADSBTextReader reader;
  EXPECT_TRUE(framesOfText(reader, "*8D4840D6").empty());
  const auto frames = framesOfText(reader, "202CC371C32CE0576098;\r\n");
  ASSERT_EQ(frames.size(), 1u);
  // Four bytes came with the first piece and ten with the second, so index 13 is right if the
  // reader kept its position.
  EXPECT_EQ(frames[0][13], 0x98);
  // Pairs beyond the fifteenth byte land in the last one.
  const auto capped = framesOfText(reader, "*" + std::string(30, '0') + "1122;\r\n");
  ASSERT_EQ(capped.size(), 1u);
  // Thirty zeros fill indexes 0 to 14; 0x11 and then 0x22 overwrite index 14 and leave index 13
  // alone.
  EXPECT_EQ(capped[0][13], 0x00);
  EXPECT_EQ(capped[0][14], 0x22);
}
