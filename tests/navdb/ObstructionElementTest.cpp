/*
 * Checks obstacle records and the 16-bit code that packs their altitude into a three-byte summary.
 * Altitudes are held in feet, coded in metres, and shown in the unit of the converter passed in.
 * Bodies and summaries are compared with bytes spelled out by hand, so a layout change made alike
 * in reader and writer still fails.
 */
#include "ObstructionElement.h"
#include "PointRecordTesting.h"
#include "obstacleAltitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

TEST(ObstacleAltitude, CodeCoversMinus500To9000Metres) {
  EXPECT_EQ(decode16BitAltitude(0), -500.0);
  EXPECT_EQ(decode16BitAltitude(65535), 9000.0);
  // One step is 9500 / 65535, about 0.145 m, and 3449 steps above -500 end just below sea level.
  EXPECT_NEAR(decode16BitAltitude(3449), -0.0305, 0.0001);
  EXPECT_EQ(encode16BitObstacleAltitude(-500.0), 0);
  EXPECT_EQ(encode16BitObstacleAltitude(9000.0), 65535);
  EXPECT_EQ(encode16BitObstacleAltitude(-500.1), 0);
  EXPECT_EQ(encode16BitObstacleAltitude(9000.1), 65535);
  // NaN fails both range comparisons, and converting it to an integer is undefined in C++, so it
  // needs a defined result of its own.
  EXPECT_EQ(encode16BitObstacleAltitude(std::nan("")), 0);
  for (unsigned int code = 0; code <= 65535; ++code) {
    const double metres = decode16BitAltitude(static_cast<unsigned short>(code));
    ASSERT_EQ(encode16BitObstacleAltitude(metres), code);
    // 0.07 is just under half a step, so only rounding to the nearest code keeps the error within
    // 0.0725.
    ASSERT_NEAR(decode16BitAltitude(encode16BitObstacleAltitude(metres + 0.07)), metres + 0.07, 0.0725);
  }
}

TEST(ObstructionElement, SummaryHoldsTheAltitudeCode) {
  struct Case {
    int32_t feet;
    const char* summary;
  };
  // The type comes first, then the code with its low byte first. 1000 ft is 304.8 m, 804.8 m above
  // the lower limit, which gives code 5552 or 0x15B0, stored as B0 15. Altitudes outside the range
  // take the end codes 0 and 65535.
  const Case cases[] = {{0, "02 79 0D"},     {1000, "02 B0 15"},  {-1640, "02 01 00"}, {-1641, "02 00 00"},
                        {-99999, "02 00 00"}, {29527, "02 FE FF"}, {29528, "02 FF FF"}, {INT32_MAX, "02 FF FF"}};
  for (const Case& c : cases) {
    ObstructionElement obstacle;
    obstacle.altitudeMSL = c.feet;
    EXPECT_EQ(summaryOf(obstacle), c.summary) << c.feet;
  }
}

TEST(ObstructionElement, NewRecord) {
  ObstructionElement obstacle;
  EXPECT_EQ(obstacle.getType(), IChartElement::OBSTRUCTION);
  EXPECT_EQ(obstacle.getIndicatedLabel(true, &feetUnits), "0 MSL - Obstruction");
  EXPECT_EQ(obstacle.getIndicatedLabel(false, &feetUnits), "Obstruction");
  // Obstacles offer no names to the search.
  EXPECT_EQ(obstacle.getTrieInsertionNameCount(), 0);
  EXPECT_EQ(obstacle.createAML(&feetUnits, ""),
            "<text>No lights available, position may be inaccurate</text><text>Altitude MSL: 0 ft</text>"
            "<text>Altitude AGL: 0 ft</text>");
  EXPECT_EQ(obstacle.createDescriptionString(),
            "AGL = 0\nGroup = 0\nLat = 0\nLong = 0\nMSL = 0\nRem = \nType = OBSTRUCTION\naccuratePosition = 0\n"
            "knownLighting = 0\n\n");
  ObstructionElement other;
  // Equal fields do not make two obstacles equal.
  EXPECT_FALSE(obstacle.equals(&other));
}

TEST(ObstructionElement, BodyFieldByField) {
  ObstructionElement obstacle;
  obstacle.position = {8.25, 47.5};
  obstacle.isGroup = true;
  obstacle.heightAboveGround = 298;
  obstacle.altitudeMSL = 1049;
  obstacle.hasAccuratePosition = true;
  obstacle.remarks = "mast";
  // Latitude is stored before longitude, the reverse of their order in position. The size is 16
  // bytes of coordinates, 1 for the group, 8 for the heights, 2 flags, and 4 + 4 for the text with
  // its length.
  const std::string body =
      Bytes().f64(47.5).f64(8.25).u8(1).i32(298).i32(1049).u8(0).u8(1).text("mast").bytes;
  ASSERT_EQ(body.size(), 35u);
  EXPECT_EQ(writtenBy(obstacle), Bytes().i32(2).raw(body).bytes);

  ObstructionElement read;
  ASSERT_TRUE(readWhole(read, body));
  EXPECT_EQ(read.position.latitude, 47.5);
  EXPECT_EQ(read.position.longitude, 8.25);
  EXPECT_TRUE(read.isGroup);
  EXPECT_EQ(read.heightAboveGround, 298);
  EXPECT_EQ(read.altitudeMSL, 1049);
  EXPECT_FALSE(read.hasLighting);
  EXPECT_TRUE(read.hasAccuratePosition);
  EXPECT_EQ(read.remarks, "mast");
}

TEST(ObstructionElement, AltitudesInTheUsersUnit) {
  ObstructionElement obstacle;
  obstacle.altitudeMSL = 1049;
  obstacle.heightAboveGround = 298;
  obstacle.hasLighting = true;
  EXPECT_EQ(obstacle.getIndicatedLabel(true, &feetUnits), "1049 MSL - Obstruction");
  // 1049 ft is 319.7 m, rounded to the nearest metre; below, -3 ft is -0.9 m and shows as -1.
  EXPECT_EQ(obstacle.getIndicatedLabel(true, &metreUnits), "320 MSL - Obstruction");
  EXPECT_EQ(obstacle.createAML(&feetUnits, ""),
            "<text>Lights available, position may be inaccurate</text><text>Altitude MSL: 1049 ft</text>"
            "<text>Altitude AGL: 298 ft</text>");
  obstacle.altitudeMSL = -3;
  obstacle.heightAboveGround = 5;
  obstacle.hasAccuratePosition = true;
  obstacle.remarks = "a\nb";
  EXPECT_EQ(obstacle.getIndicatedLabel(true, &metreUnits), "-1 MSL - Obstruction");
  // The extra attribute goes on the altitude lines and the remarks heading, but not on the first
  // line or the remarks themselves. Each line of the remarks gets its own element.
  EXPECT_EQ(obstacle.createAML(&metreUnits, " c=\"1\""),
            "<text>Lights available</text><text c=\"1\">Altitude MSL: -1 m</text><text c=\"1\">Altitude AGL: 2 m</text>"
            "<text c=\"1\">Remarks:</text><text><![CDATA[a]]></text><text><![CDATA[b]]></text>");
  obstacle.remarks = "a\n";
  // A final line break yields one more element, empty and without CDATA.
  EXPECT_NE(obstacle.createAML(&metreUnits, "").find("<text><![CDATA[a]]></text><text></text>"), std::string::npos);
}

TEST(ObstructionElement, IniForm) {
  ObstructionElement obstacle;
  // A default stream would write this latitude as 5e-05 and cut the longitude to 11.1235.
  obstacle.position = {11.123456, 0.00005};
  obstacle.altitudeMSL = -12;
  obstacle.hasLighting = true;
  IniFile ini;
  obstacle.writeToIni(&ini);
  EXPECT_EQ(ini.get("", "Long"), "11.123456");
  EXPECT_EQ(ini.get("", "Lat"), "0.00005");
  EXPECT_EQ(ini.get("", "MSL"), "-12");
  ObstructionElement read;
  read.setFromIni(&ini);
  EXPECT_EQ(read.position.longitude, 11.123456);
  EXPECT_EQ(read.altitudeMSL, -12);
  EXPECT_TRUE(read.hasLighting);

  // The record is reused on purpose: keys absent from the form reset their fields, so the earlier
  // position and lighting do not linger. Any text that is not a number, such as yes, counts as
  // false, while 2 counts as true.
  IniFile odd = iniOf("Group = 2\nknownLighting = yes\nMSL = 12.7\n");
  read.setFromIni(&odd);
  EXPECT_TRUE(read.isGroup);
  EXPECT_FALSE(read.hasLighting);
  EXPECT_FALSE(read.hasAccuratePosition);
  EXPECT_EQ(read.altitudeMSL, 12);
  EXPECT_EQ(read.heightAboveGround, 0);
}
