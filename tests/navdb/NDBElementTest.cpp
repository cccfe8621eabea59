/*
 * Checks a beacon record's defaults, its binary body and INI form, its details page, and the two
 * steps for joining duplicates: equals, which decides whether two records are the same beacon, and
 * merge, which fills one from the other. Merge does not itself ask equals, so it also joins
 * records with different identifiers. A magnetic variation of -2000 is the default of a new
 * record, and merge treats it as not set.
 */
#include "NDBElement.h"
#include "PointRecordTesting.h"
#include "VORElement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The default position is longitude 8.25, latitude 47.5. Fields not set here keep the defaults of
// a new record, such as the name "unnamed", on which the merge test relies.
NDBElement beacon(const std::string& identifier, ChartPosition position = {8.25, 47.5}) {
  NDBElement ndb;
  ndb.identifier = identifier;
  ndb.position = position;
  return ndb;
}

}  // namespace

TEST(NDBElement, NewRecord) {
  NDBElement ndb;
  EXPECT_EQ(ndb.getType(), IChartElement::NDB);
  EXPECT_EQ(ndb.getIndicatedLabel(false, nullptr), "0000");
  EXPECT_EQ(ndb.getIndicatedLabel(true, nullptr), "0000 - unnamed - NDB");
  // The beacon is filed for searching under its identifier and its name, both of which have
  // default texts in a new record.
  EXPECT_EQ(ndb.getTrieInsertionNameCount(), 2);
  EXPECT_EQ(ndb.getTrieInsertionName(0), "0000");
  EXPECT_EQ(ndb.getTrieInsertionName(1), "unnamed");
  EXPECT_EQ(summaryOf(ndb), "05 00 00");
  EXPECT_EQ(ndb.createAML(nullptr, " color=\"1\""), "<text>No description available.</text>");
  EXPECT_EQ(ndb.createDescriptionString(),
            "Freq = 0\nIdent = 0000\nLat = 0\nLong = 0\nName = unnamed\nRem = \nType = NDB\nhighAltUsage = 0\n"
            "lowAltUsage = 0\nmagneticVariation = -2000\nusedByAirways = 0\n\n");
  EXPECT_TRUE(ndb.getComFrequencies().empty());
}

TEST(NDBElement, BodyFieldByField) {
  NDBElement ndb = beacon("ZUE");
  ndb.frequency = 375;
  ndb.name = "Zurich";
  ndb.remarks = "R";
  ndb.lowAltUsage = true;
  ndb.usedByAirways = true;
  ndb.magneticVariation = -1.5f;
  const std::string body = Bytes()
                               .f64(47.5)
                               .f64(8.25)
                               .i32(375)
                               .text("ZUE")
                               .text("Zurich")
                               .text("R")
                               .u8(0)
                               .u8(1)
                               .u8(1)
                               .f32(-1.5f)
                               .bytes;
  EXPECT_EQ(writtenBy(ndb), Bytes().i32(5).raw(body).bytes);
  // The middle byte holds the flags: low altitude use and use by airways together give 06, while a
  // record with no flag set gives 00.
  EXPECT_EQ(summaryOf(ndb), "05 06 00");

  NDBElement read;
  ASSERT_TRUE(readWhole(read, body));
  EXPECT_EQ(read.position.latitude, 47.5);
  EXPECT_EQ(read.position.longitude, 8.25);
  EXPECT_EQ(read.frequency, 375);
  EXPECT_EQ(read.identifier, "ZUE");
  EXPECT_EQ(read.name, "Zurich");
  EXPECT_EQ(read.remarks, "R");
  EXPECT_FALSE(read.highAltUsage);
  EXPECT_TRUE(read.lowAltUsage);
  EXPECT_TRUE(read.usedByAirways);
  EXPECT_EQ(read.magneticVariation, -1.5f);

  // The three empty texts leave 39 bytes.
  NDBElement empty;
  empty.identifier.clear();
  empty.name.clear();
  // The numbers and flags take 8 + 8 + 4 + 3 + 4 = 27 bytes, which leaves 12, or four for each
  // empty text.
  EXPECT_EQ(bodyOf(empty).size(), 39u);
  EXPECT_TRUE(readWhole(read, bodyOf(empty)));
}

TEST(NDBElement, IniForm) {
  NDBElement ndb = beacon("ZUE", {123.456789, 47.5});
  ndb.frequency = 375;
  IniFile ini;
  ndb.writeToIni(&ini);
  EXPECT_EQ(ini.get("", "Long"), "123.456789");
  EXPECT_EQ(ini.get("", "Freq"), "375");
  // The marker for a variation that is not set is written like any other number, so it survives
  // the round trip.
  EXPECT_EQ(ini.get("", "magneticVariation"), "-2000");
  NDBElement read;
  read.setFromIni(&ini);
  EXPECT_EQ(read.position.longitude, 123.456789);
  EXPECT_EQ(read.frequency, 375);
  EXPECT_EQ(read.identifier, "ZUE");
  EXPECT_EQ(read.magneticVariation, -2000.0f);

  // A number other than 0 sets a flag and is written back as 1, text that is no number clears it,
  // and a fraction is cut off, so 12.7 becomes 12.
  IniFile odd = iniOf("highAltUsage = 2\nusedByAirways = abc\nFreq = 12.7\n");
  read.setFromIni(&odd);
  EXPECT_TRUE(read.highAltUsage);
  EXPECT_EQ(iniValue(read, "highAltUsage"), "1");
  EXPECT_FALSE(read.usedByAirways);
  EXPECT_EQ(read.frequency, 12);

  IniFile empty;
  // Missing keys give zeros and empty texts, not the defaults of a new record: the variation
  // becomes 0, which merge takes for a real value.
  read.setFromIni(&empty);
  EXPECT_EQ(read.createDescriptionString(),
            "Freq = 0\nIdent = \nLat = 0\nLong = 0\nName = \nRem = \nType = NDB\nhighAltUsage = 0\n"
            "lowAltUsage = 0\nmagneticVariation = 0\nusedByAirways = 0\n\n");
}

TEST(NDBElement, DetailsPage) {
  NDBElement ndb;
  ndb.remarks = "A\nB";
  const std::string page = "<text>Remarks:</text><text><![CDATA[A]]></text><text><![CDATA[B]]></text>";
  EXPECT_EQ(ndb.createAML(nullptr, ""), page);
  // Here the text holds a backslash and the letter n, which breaks the line just as a real newline
  // does.
  ndb.remarks = "A\\nB";
  EXPECT_EQ(ndb.createAML(nullptr, ""), page);
  ndb.remarks = "A;          B";
  EXPECT_EQ(ndb.createAML(nullptr, ""), page);
  // Nine spaces after the semicolon are one too few for a line break, so the text stays whole.
  ndb.remarks = "A;         B";
  EXPECT_EQ(ndb.createAML(nullptr, ""), "<text>Remarks:</text><text><![CDATA[A;         B]]></text>");
}

TEST(NDBElement, SameBeacon) {
  const ChartPosition here{8.25, 47.5};
  NDBElement ndb = beacon("ABC", here);
  // The distance limit is strict: 2999 m still counts as the same beacon, 3000 m no longer does.
  NDBElement near = beacon("ABC", metresNorthOf(here, 2999.0));
  NDBElement far = beacon("ABC", metresNorthOf(here, 3000.0));
  NDBElement other = beacon("ABD", here);
  VORElement vor;
  vor.identifier = "ABC";
  vor.position = here;
  EXPECT_TRUE(ndb.equals(&near));
  EXPECT_FALSE(ndb.equals(&far));
  EXPECT_FALSE(ndb.equals(&other));
  EXPECT_FALSE(ndb.equals(&vor));
}

TEST(NDBElement, Merge) {
  struct FrequencyCase {
    int32_t own;
    int32_t other;
    int32_t merged;
  };
  // An own frequency of 0 or less is replaced by the other one without a look at its value, which
  // is why 0 with -1 gives -1.
  for (const FrequencyCase& c : {FrequencyCase{0, 350, 350}, FrequencyCase{-1, 350, 350}, FrequencyCase{340, 350, 340},
                                 FrequencyCase{0, -1, -1}}) {
    NDBElement a;
    NDBElement b;
    a.frequency = c.own;
    b.frequency = c.other;
    a.merge(&b);
    EXPECT_EQ(a.frequency, c.merged) << c.own << " with " << c.other;
  }
  struct TextCase {
    const char* own;
    const char* other;
    const char* merged;
  };
  // Differing remarks are joined with a space even if one side is empty, giving " B" or "A ".
  // Equal remarks are not doubled.
  for (const TextCase& c : {TextCase{"A", "B", "A B"}, TextCase{"", "B", " B"}, TextCase{"A", "", "A "},
                            TextCase{"A", "A", "A"}}) {
    NDBElement a;
    NDBElement b;
    a.remarks = c.own;
    b.remarks = c.other;
    a.merge(&b);
    EXPECT_EQ(a.remarks, c.merged) << c.own << "|" << c.other;
  }
  struct VariationCase {
    float own;
    float other;
    float merged;
  };
  // Values below -1000 count as not set. Exactly -1000 is kept, while -1000.5 gives way to the
  // other value.
  for (const VariationCase& c : {VariationCase{-2000.0f, 2.5f, 2.5f}, VariationCase{1.0f, -2000.0f, 1.0f},
                                 VariationCase{-1000.0f, 2.5f, -1000.0f}, VariationCase{-1000.5f, 2.5f, 2.5f}}) {
    NDBElement a;
    NDBElement b;
    a.magneticVariation = c.own;
    b.magneticVariation = c.other;
    a.merge(&b);
    EXPECT_EQ(a.magneticVariation, c.merged) << c.own << " with " << c.other;
  }

  // Only an empty name is filled in; "unnamed" stays. Flags set on either side stay set.
  NDBElement a = beacon("ABC");
  NDBElement b = beacon("XYZ", {1.0, 2.0});
  b.name = "Bravo";
  b.highAltUsage = true;
  a.usedByAirways = true;
  a.merge(&b);
  EXPECT_EQ(a.name, "unnamed");
  EXPECT_TRUE(a.highAltUsage);
  EXPECT_FALSE(a.lowAltUsage);
  EXPECT_TRUE(a.usedByAirways);
  // Identifier and position stay those of the record merged into, although b differs in both.
  EXPECT_EQ(a.identifier, "ABC");
  EXPECT_EQ(a.position.longitude, 8.25);
  a.name.clear();
  a.merge(&b);
  EXPECT_EQ(a.name, "Bravo");

  VORElement vor;
  vor.remarks = "other";
  const std::string before = a.createDescriptionString();
  // Merging a record of another type has to leave the beacon as it was; the description text
  // before and after is compared to show it.
  a.merge(&vor);
  EXPECT_EQ(a.createDescriptionString(), before);
}
