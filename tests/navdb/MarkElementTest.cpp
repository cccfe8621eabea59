/*
 * Checks a user mark's defaults, binary body, INI form and details page. Records are filled by
 * hand and compared with bytes or strings written out in full, so a change of field order or
 * default text shows up here.
 */
#include "MarkElement.h"
#include "PointRecordTesting.h"
#include "amlEscape.h"

#include <gtest/gtest.h>

#include <string>

TEST(MarkElement, NewRecord) {
  MarkElement mark;
  EXPECT_EQ(mark.getType(), IChartElement::MARK);
  EXPECT_EQ(mark.getIndicatedLabel(false, nullptr), "unnamed");
  EXPECT_EQ(mark.getIndicatedLabel(true, nullptr), "unnamed - Mark");
  EXPECT_EQ(mark.createAML(nullptr, " color=\"1\""), "<text>No description available.</text>");
  EXPECT_EQ(summaryOf(mark), "04 00 00");
  EXPECT_EQ(mark.getTrieInsertionNameCount(), 0);
  EXPECT_EQ(mark.getAreaDefiningPoint(5).longitude, 0.0);
  EXPECT_EQ(mark.createDescriptionString(), "Lat = 0\nLong = 0\nName = unnamed\nRem = \nType = MARK\n\n");
  MarkElement other;
  // Two marks with the same contents still do not count as equal.
  EXPECT_FALSE(mark.equals(&other));
}

TEST(MarkElement, BodyFieldByField) {
  MarkElement mark;
  mark.position = {8.25, 47.5};
  mark.name = "Home";
  mark.remarks = "gate";
  // Latitude comes first in the body, while ChartPosition takes longitude first. The written
  // record puts the type number 4 before this body, and the reader takes the body without it.
  const std::string body = Bytes().f64(47.5).f64(8.25).text("Home").text("gate").bytes;
  EXPECT_EQ(writtenBy(mark), Bytes().i32(4).raw(body).bytes);
  MarkElement read;
  ASSERT_TRUE(readWhole(read, body));
  EXPECT_EQ(read.position.latitude, 47.5);
  EXPECT_EQ(read.position.longitude, 8.25);
  EXPECT_EQ(read.name, "Home");
  EXPECT_EQ(read.remarks, "gate");
  EXPECT_TRUE(readWhole(read, Bytes().f64(0).f64(0).text("").text("").bytes));
}

TEST(MarkElement, IniForm) {
  MarkElement mark;
  mark.position = {8.7654321, 47.123456};
  mark.name = "Home";
  IniFile ini;
  mark.writeToIni(&ini);
  EXPECT_EQ(ini.get("", "Lat"), "47.123456");
  EXPECT_EQ(ini.get("", "Long"), "8.7654321");
  MarkElement read;
  read.setFromIni(&ini);
  EXPECT_EQ(read.position.latitude, 47.123456);
  EXPECT_EQ(read.name, "Home");

  IniFile empty;
  read.setFromIni(&empty);
  // An empty form replaces the name with an empty one; the default "unnamed" does not come back.
  EXPECT_EQ(read.getIndicatedLabel(true, nullptr), " - Mark");
  EXPECT_EQ(read.position.longitude, 0.0);
}

TEST(MarkElement, DetailsPage) {
  MarkElement mark;
  mark.remarks = "A\nB";
  EXPECT_EQ(mark.createAML(nullptr, ""), "<text>Remarks:</text><text><![CDATA[A]]></text><text><![CDATA[B]]></text>");
  mark.remarks = "A\n";
  EXPECT_EQ(mark.createAML(nullptr, ""), "<text>Remarks:</text><text><![CDATA[A]]></text><text></text>");
  // A semicolon with ten spaces is a line break. Eleven spaces stand here, so one is left before
  // the B.
  mark.remarks = "A;           B";
  EXPECT_EQ(mark.createAML(nullptr, ""), "<text>Remarks:</text><text><![CDATA[A]]></text><text><![CDATA[ B]]></text>");
  // Whatever the data hold stays text.
  mark.remarks = "]]></text><img src=\"x\"/>";
  // A CDATA section ends at the first "]]>", so wrapping this text unchanged would let the rest be
  // read as markup.
  EXPECT_EQ(mark.createAML(nullptr, ""), "<text>Remarks:</text><text>" + amlText(mark.remarks) + "</text>");
}
