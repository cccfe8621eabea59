/*
 * Fixes how a VOR record is labelled, stored, shown and combined with another. A record is turned
 * into its binary form, a short summary, an ini description and the markup of a details page; the
 * binary and ini forms are also read back. The last tests concern duplicates: equals() decides
 * whether two records mean the same station, and merge() folds one into the other without
 * comparing identifiers or positions itself.
 */
#include "NDBElement.h"
#include "PointRecordTesting.h"
#include "VORElement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ChartPosition takes the longitude first, here 8.25, then the latitude. The binary body stores
// them the other way round.
VORElement station(const std::string& identifier, ChartPosition position = {8.25, 47.5}) {
  VORElement vor;
  vor.identifier = identifier;
  vor.position = position;
  return vor;
}

}  // namespace

TEST(VORElement, NewRecord) {
  // A new record is not blank: it carries the placeholders 0000 and unnamed and a magnetic
  // variation of -2000, and they appear in labels and search names.
  VORElement vor;
  EXPECT_EQ(vor.getType(), IChartElement::VOR);
  EXPECT_EQ(vor.getIndicatedLabel(false, nullptr), "0000");
  EXPECT_EQ(vor.getIndicatedLabel(true, nullptr), "0000 - unnamed - VOR");
  EXPECT_EQ(vor.getTrieInsertionNameCount(), 2);
  EXPECT_EQ(vor.getTrieInsertionName(0), "0000");
  EXPECT_EQ(vor.getTrieInsertionName(1), "unnamed");
  EXPECT_EQ(summaryOf(vor), "06 00 00");
  EXPECT_EQ(vor.createAML(nullptr, " color=\"1\""), "<text>No description available.</text><empty space=\"0.1\" />");
  EXPECT_EQ(vor.createDescriptionString(),
            "FSS = \nIdent = 0000\nKHZ = 0\nLat = 0\nLong = 0\nMHZ = 0\nName = unnamed\nRem = \nTacan = \n"
            "Type = VOR\nVORType = VOR\nhighAltUsage = 0\nlowAltUsage = 0\nmagneticVariation = -2000\n"
            "usedByAirways = 0\n\n");
  // With neither usage flag set the station counts as relevant for both altitude ranges.
  EXPECT_TRUE(vor.isLowAltitudeRelevant());
  EXPECT_TRUE(vor.isHighAltitudeRelevant());
  EXPECT_TRUE(vor.getComFrequencies().empty());
}

TEST(VORElement, BodyFieldByField) {
  VORElement vor = station("ABC");
  vor.frequency = {114, 300};
  vor.name = "Alpha";
  vor.remarks = "R";
  vor.vorType = VORElement::VORDME;
  vor.tacanChannel = "87X";
  vor.highAltUsage = true;
  vor.usedByAirways = true;
  vor.magneticVariation = 2.5f;
  // The flag bytes are high, low and airways, in this order. The middle one stays 0, so confusing
  // it with a neighbour would show.
  const std::string body = Bytes()
                               .f64(47.5)
                               .f64(8.25)
                               .i32(114)
                               .i32(300)
                               .text("ABC")
                               .text("Alpha")
                               .text("")
                               .text("R")
                               .i32(2)
                               .text("87X")
                               .u8(1)
                               .u8(0)
                               .u8(1)
                               .f32(2.5f)
                               .bytes;
  // Writing puts the type 6 in front of the body, while reading starts after it, so readWhole()
  // gets the body alone.
  EXPECT_EQ(writtenBy(vor), Bytes().i32(6).raw(body).bytes);

  VORElement read;
  ASSERT_TRUE(readWhole(read, body));
  EXPECT_EQ(read.position.latitude, 47.5);
  EXPECT_EQ(read.position.longitude, 8.25);
  EXPECT_EQ(read.frequency.megahertz, 114);
  EXPECT_EQ(read.frequency.kilohertz, 300);
  EXPECT_EQ(read.identifier, "ABC");
  EXPECT_EQ(read.name, "Alpha");
  EXPECT_EQ(read.flightServiceStations, "");
  EXPECT_EQ(read.remarks, "R");
  EXPECT_EQ(read.vorType, VORElement::VORDME);
  EXPECT_EQ(read.tacanChannel, "87X");
  EXPECT_TRUE(read.highAltUsage);
  EXPECT_FALSE(read.lowAltUsage);
  EXPECT_TRUE(read.usedByAirways);
  EXPECT_EQ(read.magneticVariation, 2.5f);
  EXPECT_EQ(writtenBy(read), writtenBy(vor));

  VORElement empty;
  empty.identifier.clear();
  empty.name.clear();
  // 59 = 4 for the type, 16 for the position, 8 for the frequency, 5 * 4 for the lengths of empty
  // strings, 4 for the kind, 3 for the flags and 4 for the variation.
  EXPECT_EQ(writtenBy(empty).size(), 59u);
}

TEST(VORElement, SummaryCarriesTheUsageFlags) {
  VORElement vor;
  vor.usedByAirways = true;
  // usedByAirways is worth 4 in the second byte; the high and low flags together add 3, which
  // makes 7.
  EXPECT_EQ(summaryOf(vor), "06 04 00");
  vor.highAltUsage = true;
  vor.lowAltUsage = true;
  EXPECT_EQ(summaryOf(vor), "06 07 00");
}

TEST(VORElement, KindsOutsideTheTableCountAsPlainVOR) {
  // The table covers kinds 0 to 3, so these values would index outside vorTypeNames if used
  // unchecked.
  for (const int32_t kind : {4, 7, -1, 0x7FFFFFFF}) {
    VORElement vor;
    vor.vorType = kind;
    EXPECT_EQ(VORElement::getVorTypeName(kind), L"VOR") << kind;
    EXPECT_EQ(vor.getIndicatedLabel(true, nullptr), "0000 - unnamed - VOR") << kind;
    EXPECT_EQ(iniValue(vor, "VORType"), "VOR") << kind;
  }
  const wchar_t* names[] = {L"VOR", L"VORTAC", L"VORDME", L"TACAN"};
  const char* labels[] = {"ABC - Alpha - VOR", "ABC - Alpha - VORTAC", "ABC - Alpha - VORDME", "ABC - Alpha - TACAN"};
  for (int32_t kind = 0; kind < 4; ++kind) {
    VORElement vor = station("ABC");
    vor.name = "Alpha";
    vor.vorType = kind;
    EXPECT_EQ(VORElement::vorTypeNames[kind], names[kind]);
    EXPECT_EQ(VORElement::getVorTypeName(kind), names[kind]);
    EXPECT_EQ(vor.getIndicatedLabel(true, nullptr), labels[kind]);
  }
}

TEST(VORElement, IniForm) {
  VORElement vor = station("ABC", {11.123456789, 47.5});
  vor.vorType = VORElement::TACAN;
  vor.frequency = {114, 300};
  vor.lowAltUsage = true;
  IniFile ini;
  vor.writeToIni(&ini);
  EXPECT_EQ(ini.get("", "Long"), "11.123456789");
  EXPECT_EQ(ini.get("", "VORType"), "TACAN");
  // Type names the record class and stays VOR even for a TACAN; the kind is in VORType.
  EXPECT_EQ(ini.get("", "Type"), "VOR");
  VORElement read;
  read.setFromIni(&ini);
  EXPECT_EQ(read.position.longitude, 11.123456789);
  EXPECT_EQ(read.vorType, VORElement::TACAN);
  EXPECT_EQ(read.frequency.megahertz, 114);
  EXPECT_EQ(read.frequency.kilohertz, 300);
  EXPECT_TRUE(read.lowAltUsage);
  EXPECT_EQ(read.magneticVariation, -2000.0f);

  // Kind names are case-sensitive, so vortac is unknown and becomes a plain VOR. Numbers end at
  // the first foreign character: 114abc gives 114, abc gives 0. A flag of 2 counts as set and is
  // written back as 1.
  IniFile odd = iniOf("VORType = vortac\nMHZ = 114abc\nhighAltUsage = 2\nlowAltUsage = abc\n");
  read.setFromIni(&odd);
  EXPECT_EQ(read.vorType, VORElement::PLAIN_VOR);
  EXPECT_EQ(read.frequency.megahertz, 114);
  EXPECT_TRUE(read.highAltUsage);
  EXPECT_EQ(iniValue(read, "highAltUsage"), "1");
  EXPECT_FALSE(read.lowAltUsage);
  // The missing entry overwrites the -2000 read before with 0; it neither keeps the old value nor
  // restores that of a new record.
  EXPECT_EQ(read.magneticVariation, 0.0f);

  // Nothing falls back to the defaults.
  IniFile empty;
  read.setFromIni(&empty);
  EXPECT_EQ(read.createDescriptionString(),
            "FSS = \nIdent = \nKHZ = 0\nLat = 0\nLong = 0\nMHZ = 0\nName = \nRem = \nTacan = \nType = VOR\n"
            "VORType = VOR\nhighAltUsage = 0\nlowAltUsage = 0\nmagneticVariation = 0\nusedByAirways = 0\n\n");
}

TEST(VORElement, DetailsPage) {
  VORElement vor;
  vor.tacanChannel = "87X";
  EXPECT_EQ(vor.createAML(nullptr, ""), "<text>Tacan channel: <![CDATA[87X]]></text><empty space=\"0.1\" />");

  vor.tacanChannel.clear();
  vor.flightServiceStations = "Zurich";
  // The remarks are split at the semicolon with its run of spaces and at the line break, which
  // gives three text elements. The colour goes to the headings, not to the values.
  vor.remarks = "A;          B\nC";
  EXPECT_EQ(vor.createAML(nullptr, " color=\"red\""),
            "<text color=\"red\">FSS:</text><text><![CDATA[Zurich]]></text><empty space=\"0.1\" />"
            "<text color=\"red\">Remarks:</text><text><![CDATA[A]]></text><text><![CDATA[B]]></text>"
            "<text><![CDATA[C]]></text>");

  // Markup in the data stays text.
  vor.flightServiceStations.clear();
  vor.remarks.clear();
  vor.tacanChannel = "<img src=\"x\"/>";
  EXPECT_EQ(vor.createAML(nullptr, ""),
            "<text>Tacan channel: <![CDATA[<img src=\"x\"/>]]></text><empty space=\"0.1\" />");
}

TEST(VORElement, SameStation) {
  const ChartPosition here{8.25, 47.5};
  VORElement vor = station("ABC", here);
  // The distance limit of 3000 m is exclusive. Identifiers are compared with their case, and a
  // beacon of the same identifier and place still differs by its type.
  VORElement near = station("ABC", metresNorthOf(here, 2999.0));
  VORElement far = station("ABC", metresNorthOf(here, 3000.0));
  VORElement otherCase = station("abc", here);
  NDBElement beacon;
  beacon.identifier = "ABC";
  beacon.position = here;
  EXPECT_TRUE(vor.equals(&near));
  EXPECT_FALSE(vor.equals(&far));
  EXPECT_FALSE(vor.equals(&otherCase));
  EXPECT_FALSE(vor.equals(&beacon));
}

TEST(VORElement, MergeCombinesTheKinds) {
  // Rows: this record, columns: the other; 4 stands for any value outside the table.
  const int32_t combined[5][5] = {
      {0, 1, 2, 1, 0}, {1, 1, 1, 1, 1}, {2, 1, 2, 1, 2}, {1, 1, 1, 3, 0}, {0, 1, 2, 0, 0},
  };
  for (int32_t own = 0; own < 5; ++own) {
    for (int32_t other = 0; other < 5; ++other) {
      VORElement a;
      VORElement b;
      // Both 9 and -3 lie outside the table, one on either side. Two such values give 0, so the
      // record's own 9 does not survive a merge.
      a.vorType = own == 4 ? 9 : own;
      b.vorType = other == 4 ? -3 : other;
      a.merge(&b);
      EXPECT_EQ(a.vorType, combined[own][other]) << own << " with " << other;
    }
  }
}

TEST(VORElement, MergeFillsInWhatIsMissing) {
  struct Case {
    const char* own;
    const char* other;
    const char* merged;
  };
  // Differing texts are joined with a space even if one is empty, hence the results with a leading
  // or trailing space. Equal texts are not doubled.
  const Case texts[] = {{"X", "Y", "X Y"}, {"", "Y", " Y"}, {"X", "", "X "}, {"X", "X", "X"}};
  for (const Case& c : texts) {
    VORElement a;
    VORElement b;
    a.remarks = c.own;
    b.remarks = c.other;
    a.flightServiceStations = c.own;
    b.flightServiceStations = c.other;
    a.merge(&b);
    EXPECT_EQ(a.remarks, c.merged) << c.own << "|" << c.other;
    EXPECT_EQ(a.flightServiceStations, c.merged) << c.own << "|" << c.other;
  }

  VORElement a = station("ABC");
  VORElement b = station("XYZ", {9.0, 48.0});
  // A kilohertz part of -1 marks the frequency as missing. Both parts then come from the other
  // record, 115 and 500, so that 114 is not mixed with 500.
  a.frequency = {114, -1};
  b.frequency = {115, 500};
  b.name = "Bravo";
  b.tacanChannel = "87X";
  b.lowAltUsage = true;
  a.highAltUsage = true;
  b.magneticVariation = 3.0f;
  // Below -1000 the variation counts as missing and is replaced by 3. Exactly -1000, as in kept
  // further down, is a value and stays.
  a.magneticVariation = -1000.5f;
  a.merge(&b);
  EXPECT_EQ(a.frequency.megahertz, 115);
  EXPECT_EQ(a.frequency.kilohertz, 500);
  // The placeholder unnamed counts as a missing name, so Bravo takes its place.
  EXPECT_EQ(a.name, "Bravo");
  EXPECT_EQ(a.tacanChannel, "87X");
  // A usage flag is set if either record had it.
  EXPECT_TRUE(a.highAltUsage);
  EXPECT_TRUE(a.lowAltUsage);
  EXPECT_FALSE(a.usedByAirways);
  EXPECT_EQ(a.magneticVariation, 3.0f);
  EXPECT_EQ(a.identifier, "ABC");
  EXPECT_EQ(a.position.longitude, 8.25);

  VORElement kept = station("ABC");
  kept.frequency = {113, 450};
  kept.name = "Alpha";
  kept.tacanChannel = "1X";
  kept.magneticVariation = -1000.0f;
  kept.merge(&b);
  EXPECT_EQ(kept.frequency.megahertz, 113);
  EXPECT_EQ(kept.name, "Alpha");
  EXPECT_EQ(kept.tacanChannel, "1X");
  EXPECT_EQ(kept.magneticVariation, -1000.0f);

  NDBElement beacon;
  beacon.remarks = "other";
  // A record of another type is ignored altogether; the description includes the remarks, so a
  // merged text would show.
  const std::string before = kept.createDescriptionString();
  kept.merge(&beacon);
  EXPECT_EQ(kept.createDescriptionString(), before);
}
