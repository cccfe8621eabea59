/*
 * Checks a waypoint record's labels, search names, binary and ini forms, details page, equality
 * and merging. Most tests build a record, by default or through waypoint(), and compare complete
 * strings or byte sequences, so a changed field order or default shows up at once. The binary and
 * ini tests also read data back into a second record, which catches a writer and a reader that
 * disagree. Records share no state between tests.
 */
#include "NDBElement.h"
#include "PointRecordTesting.h"
#include "WaypointElement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The position is given longitude first, so {8.25, 47.5} means latitude 47.5. Fields not set here
// keep the defaults of a new record, among them isPublic = true.
WaypointElement waypoint(const std::string& identifier, ChartPosition position = {8.25, 47.5}) {
  WaypointElement point;
  point.identifier = identifier;
  point.position = position;
  return point;
}

}  // namespace

TEST(WaypointElement, NewRecord) {
  WaypointElement point;
  EXPECT_EQ(point.getType(), IChartElement::WAYPOINT);
  EXPECT_EQ(point.getIndicatedLabel(false, nullptr), "0000");
  EXPECT_EQ(point.getIndicatedLabel(true, nullptr), "0000 - Waypoint");
  EXPECT_EQ(point.getTrieInsertionNameCount(), 1);
  EXPECT_EQ(point.getTrieInsertionName(0), "0000");
  // The summary starts with the type, 3, followed by a flag byte in which 08 stands for public.
  EXPECT_EQ(summaryOf(point), "03 08 00");
  EXPECT_EQ(point.createAML(nullptr, " color=\"1\""), "<text>No description available.</text>");
  EXPECT_EQ(point.createDescriptionString(),
            "Ident = 0000\nLat = 0\nLong = 0\nRem = \nType = WAYPOINT\nhighAltUsage = 0\nlowAltUsage = 0\n"
            "pub = 1\nrp = 0\nusedByAirways = 0\n\n");
}

TEST(WaypointElement, NonPublicWaypointIsNotSearchable) {
  WaypointElement point = waypoint("ABCDE");
  point.isPublic = false;
  EXPECT_EQ(point.getIndicatedLabel(true, nullptr), "Waypoint (non public)");
  EXPECT_EQ(point.getIndicatedLabel(false, nullptr), "ABCDE");
  // A count of zero keeps the waypoint out of the name search, though its plain label still shows
  // the identifier.
  EXPECT_EQ(point.getTrieInsertionNameCount(), 0);
  EXPECT_EQ(summaryOf(point), "03 00 00");
  point.isPublic = true;
  point.highAltUsage = point.lowAltUsage = point.usedByAirways = point.isReportingPoint = true;
  // With the other four flags set as well, the five low bits are on: 1F.
  EXPECT_EQ(summaryOf(point), "03 1F 00");
}

TEST(WaypointElement, BodyFieldByField) {
  WaypointElement point = waypoint("ABCDE");
  point.isReportingPoint = true;
  point.lowAltUsage = true;
  // Latitude comes before longitude here, the reverse of ChartPosition's braces. The flag bytes
  // are high altitude, low altitude, airways, public and reporting point.
  const std::string body =
      Bytes().f64(47.5).f64(8.25).text("ABCDE").text("").u8(0).u8(1).u8(0).u8(1).u8(1).bytes;
  // Two doubles take 16 bytes and the flags 5, which leaves 13 for the two texts with their five
  // characters.
  ASSERT_EQ(body.size(), 34u);
  // The writer puts the type, 3, in front as a 32-bit number; readWhole() gets the body without
  // it.
  EXPECT_EQ(writtenBy(point), Bytes().i32(3).raw(body).bytes);

  WaypointElement read;
  ASSERT_TRUE(readWhole(read, body));
  EXPECT_EQ(read.position.latitude, 47.5);
  EXPECT_EQ(read.position.longitude, 8.25);
  EXPECT_EQ(read.identifier, "ABCDE");
  EXPECT_EQ(read.remarks, "");
  EXPECT_FALSE(read.highAltUsage);
  EXPECT_TRUE(read.lowAltUsage);
  EXPECT_FALSE(read.usedByAirways);
  EXPECT_TRUE(read.isPublic);
  EXPECT_TRUE(read.isReportingPoint);
}

TEST(WaypointElement, AnyNonzeroPublicByteGivesOneSearchName) {
  // The byte has to be reduced to true or false: a count taken straight from it would report two
  // names for a stored 2.
  for (const uint8_t stored : {1, 2, 0x80, 0xFF}) {
    WaypointElement read;
    const std::string body = Bytes().f64(0).f64(0).text("WPT").text("").u8(0).u8(0).u8(0).u8(stored).u8(0).bytes;
    ASSERT_TRUE(readWhole(read, body)) << int(stored);
    EXPECT_EQ(read.getTrieInsertionNameCount(), 1) << int(stored);
    EXPECT_EQ(summaryOf(read), "03 08 00") << int(stored);
  }
}

TEST(WaypointElement, IniForm) {
  WaypointElement point = waypoint("ABCDE", {8.7654321, 47.123456});
  point.isPublic = false;
  point.usedByAirways = true;
  IniFile ini;
  point.writeToIni(&ini);
  EXPECT_EQ(ini.get("", "Lat"), "47.123456");
  EXPECT_EQ(ini.get("", "Long"), "8.7654321");
  WaypointElement read;
  read.setFromIni(&ini);
  EXPECT_EQ(read.position.latitude, 47.123456);
  EXPECT_EQ(read.position.longitude, 8.7654321);
  EXPECT_EQ(read.identifier, "ABCDE");
  EXPECT_FALSE(read.isPublic);
  EXPECT_TRUE(read.usedByAirways);

  // A flag is read as a number: 2 counts as true and is written back as 1, while text without a
  // number gives false.
  IniFile odd = iniOf("pub = 2\nrp = abc\n");
  read.setFromIni(&odd);
  EXPECT_TRUE(read.isPublic);
  EXPECT_EQ(iniValue(read, "pub"), "1");
  EXPECT_FALSE(read.isReportingPoint);

  // Without "pub" a waypoint is not public, and nothing else falls back to the defaults either.
  IniFile empty;
  read.setFromIni(&empty);
  EXPECT_EQ(read.createDescriptionString(),
            "Ident = \nLat = 0\nLong = 0\nRem = \nType = WAYPOINT\nhighAltUsage = 0\nlowAltUsage = 0\npub = 0\n"
            "rp = 0\nusedByAirways = 0\n\n");
}

TEST(WaypointElement, DetailsPage) {
  WaypointElement point;
  point.remarks = "one;          two";
  EXPECT_EQ(point.createAML(nullptr, " color=\"c\""),
            "<text color=\"c\">Remarks:</text><text><![CDATA[one]]></text><text><![CDATA[two]]></text>");
  // One space fewer after the semicolon no longer separates two remarks, so the text stays in one
  // piece.
  point.remarks = "one;         two";
  EXPECT_EQ(point.createAML(nullptr, ""), "<text>Remarks:</text><text><![CDATA[one;         two]]></text>");
}

TEST(WaypointElement, SameWaypoint) {
  const ChartPosition here{8.25, 47.5};
  WaypointElement point = waypoint("ABCDE", here);
  // Two waypoints are the same below 3000 m: 2999 m still matches, exactly 3000 m does not.
  // Differing remarks don't matter, but the identifier's case and the element type do.
  WaypointElement near = waypoint("ABCDE", metresNorthOf(here, 2999.0));
  near.remarks = "different";
  WaypointElement far = waypoint("ABCDE", metresNorthOf(here, 3000.0));
  WaypointElement lower = waypoint("abcde", here);
  NDBElement beacon;
  beacon.identifier = "ABCDE";
  beacon.position = here;
  EXPECT_TRUE(point.equals(&near));
  EXPECT_FALSE(point.equals(&far));
  EXPECT_FALSE(point.equals(&lower));
  EXPECT_FALSE(point.equals(&beacon));
}

TEST(WaypointElement, Merge) {
  struct Case {
    const char* own;
    const char* other;
    const char* merged;
  };
  // Remarks are joined with a line break only when both are present and differ, so merging equal
  // records doesn't double the text.
  for (const Case& c : {Case{"A", "B", "A\nB"}, Case{"", "B", "B"}, Case{"A", "", "A"}, Case{"A", "A", "A"}}) {
    WaypointElement a;
    WaypointElement b;
    a.remarks = c.own;
    b.remarks = c.other;
    a.merge(&b);
    EXPECT_EQ(a.remarks, c.merged) << c.own << "|" << c.other;
  }

  WaypointElement a = waypoint("ABC");
  WaypointElement b = waypoint("XYZ", {1.0, 2.0});
  b.isPublic = false;
  b.isReportingPoint = true;
  // Flags set in either record end up set, while identifier and position stay those of the record
  // merged into.
  a.merge(&b);
  EXPECT_TRUE(a.isPublic);
  EXPECT_TRUE(a.isReportingPoint);
  EXPECT_FALSE(a.highAltUsage || a.lowAltUsage || a.usedByAirways);
  EXPECT_EQ(a.identifier, "ABC");
  EXPECT_EQ(a.position.latitude, 47.5);

  NDBElement beacon;
  beacon.remarks = "other";
  const std::string before = a.createDescriptionString();
  // An element of another type leaves the waypoint untouched, remarks included.
  a.merge(&beacon);
  EXPECT_EQ(a.createDescriptionString(), before);
}
