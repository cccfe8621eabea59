/*
 * Exercises AirwayElement, a segment between two points, through its binary body, summary, ini
 * form and details page. sampleBody is the common input: readWhole turns it into a record, which
 * the tests then write, label or render. Its MOCA has a value but is marked as not available, so
 * the tests can tell a stored altitude from one that may be shown.
 */
#include "AirwayElement.h"
#include "IniFile.h"
#include "PointRecordTesting.h"
#include "UnitConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string sampleBody() {
  // Start and end are stored longitude first. Each of the three altitudes, MEA, MOCA and MAA, is
  // followed by its availability flag, and the usage flags for high and low end the body.
  return Bytes()
      .f64(10).f64(50).f64(12).f64(52).u8(1)
      .text("UL607").text("FL245+")
      .i32(5000).u8(1).i32(4000).u8(0).i32(46000).u8(1).u8(1).u8(0)
      .bytes;
}

char usageByte(bool high, bool low) {
  AirwayElement a;
  a.highAltUsage = high;
  a.lowAltUsage = low;
  char summary[3];
  a.writeStaticData(summary);
  // Checked on each call: the first byte is the type and the last is unused, whatever the flags
  // are. The returned byte holds high usage in bit 0 and low usage in bit 1.
  EXPECT_EQ(summary[0], 1);
  EXPECT_EQ(summary[2], 0);
  return summary[1];
}

}  // namespace

TEST(AirwayElement, GoldenBody) {
  AirwayElement a;
  ASSERT_TRUE(readWhole(a, sampleBody()));
  EXPECT_TRUE(a.SD);
  EXPECT_EQ(a.name, "UL607");
  EXPECT_EQ(a.maa, 46000);
  EXPECT_FALSE(a.mocaAvail);
  EXPECT_TRUE(a.highAltUsage);
  EXPECT_EQ(writtenBy(a), Bytes().i32(1).raw(sampleBody()).bytes);
  EXPECT_TRUE(everyTruncationIsRefused<AirwayElement>(sampleBody()));
  // The position is the midpoint of the segment: (10 + 12) / 2 = 11 and (50 + 52) / 2 = 51.
  EXPECT_EQ(a.getPosition().longitude, 11);
  EXPECT_EQ(a.getPosition().latitude, 51);
  EXPECT_EQ(a.getAreaDefiningPoint(0).longitude, 10);
  EXPECT_EQ(a.getAreaDefiningPoint(1).longitude, 12);
  // An index past the last point gives the end point.
  EXPECT_EQ(a.getAreaDefiningPoint(5).longitude, 12);
  EXPECT_EQ(a.getIndicatedLabel(true, nullptr), "UL607 - Airway");
  EXPECT_EQ(a.getIndicatedLabel(false, nullptr), "UL607");
}

TEST(AirwayElement, Summary) {
  EXPECT_EQ(usageByte(false, false), 0);
  EXPECT_EQ(usageByte(true, false), 1);
  EXPECT_EQ(usageByte(false, true), 2);
  EXPECT_EQ(usageByte(true, true), 3);
}

TEST(AirwayElement, IniForm) {
  AirwayElement a;
  ASSERT_TRUE(readWhole(a, sampleBody()));
  a.start.longitude = 10.123456789;
  IniFile ini;
  a.writeToIni(&ini);
  // Keys are sorted by character code, so those with a capital come first.
  EXPECT_EQ(ini.toString(),
            "Name = UL607\nRem = FL245+\nSD = 1\nType = AIRWAY_SEGMENT\nendLat = 52\nendLong = 12\n"
            "highAltUsage = 1\nlowAltUsage = 0\nmaa = 46000\nmaaAvail = 1\nmea = 5000\nmeaAvail = 1\n"
            "moca = 4000\nmocaAvail = 0\nstartLat = 50\nstartLong = 10.123456789\n\n");
  AirwayElement b;
  b.setFromIni(&ini);
  EXPECT_EQ(b.createDescriptionString(), ini.toString());
  EXPECT_EQ(AirwayElement().name, "unnamed");
  IniFile empty;
  b.setFromIni(&empty);
  // A missing key empties the name; the default "unnamed" belongs to new records only.
  EXPECT_EQ(b.name, "");
  EXPECT_FALSE(b.SD);
}

TEST(AirwayElement, DetailsPage) {
  units::UnitConverter metres(true);
  metres.defaultUnits[units::ALTITUDE] = 0;
  AirwayElement a;
  EXPECT_EQ(a.createAML(&metres, " c"), "<text>Airway is used for low altitudes.</text>");
  ASSERT_TRUE(readWhole(a, sampleBody()));
  a.remarks = "A;          B;         C<b>";
  // 5000 ft is 1524 m and 46000 ft is 14020.8 m, shown as 14021. The MOCA line is absent until
  // mocaAvail is set below.
  EXPECT_EQ(a.createAML(&metres, " c"),
            "<text>MEA (min. enroute altitude): 1524 msl</text><text>MAA (max. authorized altitude): 14021 msl</text>"
            "<text>Airway is used for high altitudes.</text><text c>Remarks:</text>"
            "<text><![CDATA[A]]></text><text><![CDATA[B;         C<b>]]></text>");
  a.lowAltUsage = true;
  a.mocaAvail = true;
  a.remarks.clear();
  units::UnitConverter feet(true);
  const std::string page = a.createAML(&feet, " c");
  EXPECT_NE(page.find("<text>MOCA (min. obstruction clearence altitude): 4000 msl</text>"), std::string::npos);
  EXPECT_NE(page.find("used for high and low altitudes."), std::string::npos);
}
