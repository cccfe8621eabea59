/*
 * Checks how a runway is stored and how its ends are labelled. A runway is written as packed bytes
 * inside an airport record and as a section of an ini form, and both forms are held against fixed
 * expected text or bytes and then read back. Comparing the bytes of two runways stands in for
 * comparing them field by field. The last tests cover the two-digit designators and the check of
 * the thresholds against the stored length.
 */
#include "IniFile.h"
#include "PointRecordTesting.h"
#include "Runway.h"
#include "runwayDesignators.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

namespace {

// End 0 has an elevation, a glide slope and an approach while end 1 has none, so one sample covers
// both known and unknown values.
Runway sampleRunway() {
  Runway r;
  r.surface = Runway::GRASS;
  r.direction = 90;
  r.length = 3000;
  r.width = 98;
  r.trafficPattern0 = Runway::LEFT;
  r.trafficPattern1 = Runway::RIGHT;
  r.lights = true;
  r.threshold0 = {8.1, 50.1};
  r.threshold0Known = true;
  r.threshold1 = {8.2, 50.1};
  r.threshold1Known = true;
  r.elevation0 = 364;
  r.elevation0Known = true;
  r.glideSlope0 = 3.5f;
  r.glideSlope0Known = true;
  r.name0 = "09";
  r.name1 = "27";
  r.approaches0 = {{"ILS", 110, 300}};
  r.accuracy = 3;
  return r;
}

std::string bytesOf(const Runway& runway) {
  std::ostringstream out;
  runway.write(out);
  return out.str();
}

std::string iniTextOf(const Runway& runway) {
  IniFile ini;
  runway.writeToIni("Run0", &ini);
  return ini.toString();
}

Runway fromIni(const std::string& text) {
  IniFile ini;
  ini.setFromString(text);
  Runway runway;
  runway.setFromIni("Run0", &ini);
  return runway;
}

}  // namespace

// Length, width and direction follow the surface in that order; each threshold is longitude first.
TEST(Runway, BodyBytesInFileOrder) {
  // Each optional value is followed by a one-byte flag that tells whether it is known, and it
  // takes its place even when unknown. That keeps the fields before the names at fixed offsets: 24
  // bytes of integers, 1 for the lights, 34 for the thresholds, 10 for the elevations and 10 for
  // the slopes put the first name at byte 79.
  const std::string golden = Bytes()
                                 .i32(2).i32(3000).i32(98).i32(90).i32(1).i32(0).u8(1)
                                 .f64(8.1).f64(50.1).u8(1).f64(8.2).f64(50.1).u8(1)
                                 .i32(364).u8(1).i32(0).u8(0).f32(3.5f).u8(1).f32(0).u8(0)
                                 .text("09").text("27")
                                 .u32(1).text("ILS").i32(110).i32(300).u32(0)
                                 .u8(3)
                                 .bytes;
  EXPECT_EQ(bytesOf(sampleRunway()), golden);
  EXPECT_EQ(golden.substr(79, 6), Bytes().text("09").bytes);

  Runway read;
  unsigned int offset = 0;
  ASSERT_TRUE(read.read(golden.data(), golden.size(), offset));
  EXPECT_EQ(offset, golden.size());
  EXPECT_EQ(bytesOf(read), golden);
  EXPECT_EQ(read.approaches0[0].name, "ILS");
  EXPECT_FLOAT_EQ(read.glideSlope0, 3.5f);
}

TEST(Runway, EmptyBodyTakesNinetySixBytes) {
  const std::string body = bytesOf(Runway());
  // 79 fixed bytes, two empty names of 4 bytes, two approach counts of 4 bytes and 1 byte of
  // accuracy make 96.
  EXPECT_EQ(body.size(), 96u);
  EXPECT_EQ(Runway::MIN_BODY_SIZE, 96u);
  std::string flagged = body;
  flagged[24] = 7;  // lights: any non-zero byte is true
  Runway read;
  unsigned int offset = 0;
  ASSERT_TRUE(read.read(flagged.data(), flagged.size(), offset));
  EXPECT_TRUE(read.lights);
  EXPECT_EQ(offset, 96u);
}

TEST(Runway, StoredCountsAreCheckedAgainstTheBody) {
  std::string body = bytesOf(Runway());
  // Approach count of end 0 (after the two empty names) claims far more than the body holds.
  body.replace(87, 4, Bytes().u32(0x10000000).bytes);
  Runway read;
  unsigned int offset = 0;
  EXPECT_FALSE(read.read(body.data(), body.size(), offset));
  const std::string full = bytesOf(sampleRunway());
  // The accuracy is the very last byte, so even a body that lacks just one byte must be refused.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    const std::string piece = full.substr(0, cut);
    Runway r;
    unsigned int at = 0;
    EXPECT_FALSE(r.read(piece.data(), piece.size(), at)) << cut;
  }
}

TEST(Runway, DefaultIniFormAndItsReadBack) {
  const std::string text = iniTextOf(Runway());
  // An unknown value is written as a key with nothing after it; the line break in the search text
  // proves that no number follows.
  for (const char* line : {"Type = UNKNOWN", "TP0 = 2", "TP1 = 2", "Long0 = \n", "Lat1 = \n", "Ele0 = \n",
                           "Ele1 = \n", "Slope0 = \n", "Slope1 = \n", "App0Cnt = 0", "Accuracy = 0"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // A blank key has to come back as unknown. Read as a known 0, it would set a flag and change the
  // bytes.
  EXPECT_EQ(bytesOf(fromIni(text)), bytesOf(Runway()));
  EXPECT_EQ(iniTextOf(fromIni(iniTextOf(sampleRunway()))), iniTextOf(sampleRunway()));
}

// Every key of a full runway, as stored files hold them.
TEST(Runway, IniFormKeyByKey) {
  // The keys come out in alphabetical order, not in the order of the byte form. The unknown
  // elevation and slope of end 1 stay blank.
  EXPECT_EQ(iniTextOf(sampleRunway()),
            "[Run0]\nAccuracy = 3\nApp0Cnt = 1\nApp0\\00\\1.KHZ = 300\nApp0\\00\\1.MHZ = 110\n"
            "App0\\00\\1.Name = ILS\nApp1Cnt = 0\nDir = 90\nEle0 = 364\nEle1 = \nLat0 = 50.1\nLat1 = 50.1\n"
            "Len = 3000\nLight = 1\nLong0 = 8.1\nLong1 = 8.2\nName0 = 09\nName1 = 27\nSlope0 = 3.5\nSlope1 = \n"
            "TP0 = 1\nTP1 = 0\nType = GRASS\nWidth = 98\n\n");
}

TEST(Runway, IniValuesAsTheyAreRead) {
  // Surface names are matched with their case, so "grass" is not recognised.
  EXPECT_EQ(fromIni("[Run0]\nType = grass\n").surface, Runway::UNKNOWN);
  EXPECT_EQ(fromIni("[Run0]\nType = WATER\n").surface, Runway::WATER);
  // Fractions are cut off, not rounded: 92.7 gives 92. A number too large for an int gives 0.
  EXPECT_EQ(fromIni("[Run0]\nDir = 92.7\n").direction, 92);
  EXPECT_EQ(fromIni("[Run0]\nDir = 1e30\n").direction, 0);
  // One coordinate is enough to make a threshold known; the missing one reads as 0.
  const Runway halfThreshold = fromIni("[Run0]\nLong0 = 8.5\n");
  EXPECT_TRUE(halfThreshold.threshold0Known);
  EXPECT_EQ(halfThreshold.threshold0.latitude, 0.0);
  EXPECT_FALSE(halfThreshold.threshold1Known);
  // A written 0 is a known elevation, unlike a blank.
  EXPECT_TRUE(fromIni("[Run0]\nEle1 = 0\n").elevation1Known);
  // Negative and absurd counts give empty lists.
  EXPECT_TRUE(fromIni("[Run0]\nApp0Cnt = -3\n").approaches0.empty());
  EXPECT_TRUE(fromIni("[Run0]\nApp1Cnt = 2000000000\n").approaches1.empty());
  // The count decides the size of the list. Approach 0 has no keys and stays empty, and the
  // unreadable KHZ value becomes 0.
  const Runway approaches = fromIni("[Run0]\nApp1Cnt = 2\nApp1[1].Name = VOR\nApp1[1].MHZ = 113\nApp1[1].KHZ = x\n");
  ASSERT_EQ(approaches.approaches1.size(), 2u);
  EXPECT_EQ(approaches.approaches1[0].name, "");
  EXPECT_EQ(approaches.approaches1[1].name, "VOR");
  EXPECT_EQ(approaches.approaches1[1].mhz, 113);
  EXPECT_EQ(approaches.approaches1[1].khz, 0);
}

TEST(Runway, ThresholdsKeepEveryDigitThroughTheIniForm) {
  Runway runway;
  runway.threshold1 = {8.54123456789, 50.0412345678};
  runway.threshold1Known = true;
  const Runway read = fromIni(iniTextOf(runway));
  // Compared exactly: the six digits that streams print by default would turn 8.54123456789 into
  // 8.54123.
  EXPECT_EQ(read.threshold1.longitude, 8.54123456789);
  EXPECT_EQ(read.threshold1.latitude, 50.0412345678);
}

// Glide slopes keep their fraction through the ini form; files of whole degrees read as before.
TEST(Runway, GlideSlopesKeepTheirFraction) {
  Runway runway;
  runway.glideSlope0 = 3.5f;
  runway.glideSlope0Known = true;
  // 3.2 has no exact binary form, so the text needs enough digits to give back the very same
  // float.
  runway.glideSlope1 = 3.2f;
  runway.glideSlope1Known = true;
  const Runway read = fromIni(iniTextOf(runway));
  EXPECT_EQ(read.glideSlope0, 3.5f);
  EXPECT_EQ(read.glideSlope1, 3.2f);
  EXPECT_EQ(fromIni("[Run0]\nSlope0 = 3\n").glideSlope0, 3.0f);
}

TEST(RunwayDesignators, HeadingLabels) {
  // Headings are brought into one turn and rounded to the nearest ten degrees, with north written
  // as 36. So 4.9 gives 36 and 5 gives 01, -90 counts as 270, and 900 as 180. A heading that is
  // not a number also gives 36.
  const struct {
    float heading;
    const char* label;
  } cases[] = {{0, "36"}, {4.9f, "36"}, {5, "01"}, {90, "09"}, {355, "36"}, {359.9f, "36"},
               {354.9f, "35"}, {-90, "27"}, {270, "27"}, {720 + 180, "18"}};
  for (const auto& c : cases) EXPECT_EQ(dir2Label(c.heading), c.label) << c.heading;
  EXPECT_EQ(dir2Label(std::numeric_limits<float>::quiet_NaN()), "36");
}

TEST(RunwayDesignators, DirectionTextsDoNotWrap) {
  // Rounded like the headings but not brought into one turn: 0 stays 00 and 3600 becomes 360.
  const struct {
    int direction;
    const char* label;
  } cases[] = {{0, "00"}, {4, "00"}, {5, "01"}, {90, "09"}, {355, "36"}, {3600, "360"}};
  for (const auto& c : cases) EXPECT_EQ(RunwayDir(c.direction), c.label) << c.direction;
}

TEST(RunwayDesignators, ThresholdsThatContradictTheLength) {
  // Thresholds due east of each other at the equator, metres apart.
  const auto runway = [](int lengthFeet, double metresApart) {
    Runway r;
    r.length = lengthFeet;
    r.threshold0 = {0, 0};
    r.threshold1 = {metresApart / 111194.940345393, 0};
    r.threshold0Known = r.threshold1Known = true;
    r.accuracy = 3;
    checkPosLengthAccuracy(r);
    return r.accuracy;
  };
  // 3000 ft are 914.4 m, so 900 m agree and the accuracy stays 3, while 1500 m lower it to 1.
  // 10000 ft are 3048 m, so thresholds too close together lower it as well. A length of 0 gives
  // nothing to compare with.
  EXPECT_EQ(runway(3000, 900), 3);
  EXPECT_EQ(runway(3000, 1500), 1);
  EXPECT_EQ(runway(10000, 2000), 1);
  EXPECT_EQ(runway(0, 2000), 3);
}
