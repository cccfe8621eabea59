/*
 * Checks point-of-interest records: the words for their kinds, the binary body, the labels and the
 * ini form. The kind is a byte in the body and the summary but a word in the ini form, and the two
 * differ on unknown values: a byte is kept as read, a word becomes NONE. peak() supplies the
 * sample record that several tests change.
 */
#include "POIElement.h"
#include "PointRecordTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

POIElement peak() {
  POIElement poi;
  poi.type = POIElement::PEAK;
  poi.name = "Alpha";
  poi.position = {11.5, 47.25};
  poi.elevation = 1000;
  return poi;
}

}  // namespace

TEST(POIElement, NewRecord) {
  POIElement poi;
  EXPECT_EQ(poi.getType(), IChartElement::POI);
  EXPECT_EQ(poi.type, POIElement::COUNTRY);
  // The leading space is what remains of the empty name.
  EXPECT_EQ(poi.getIndicatedLabel(true, &feetUnits), " 0 ft MSL (country)");
  EXPECT_EQ(poi.getIndicatedLabel(false, &feetUnits), "");
  EXPECT_FALSE(poi.isLowAltitudeRelevant());
  EXPECT_FALSE(poi.isHighAltitudeRelevant());
  EXPECT_EQ(poi.getTrieInsertionNameCount(), 0);
  EXPECT_EQ(poi.getRemarks(), "");
  EXPECT_EQ(poi.createDescriptionString(), "");
  EXPECT_EQ(poi.createAML(&feetUnits, ""), "<empty />");
  poi.position = {3.0, 4.0};
  EXPECT_EQ(poi.getAreaDefiningPoint(7).latitude, 4.0);
}

TEST(POIElement, KindWords) {
  // The position of a word is the number of its kind, so the order must follow the enum. A kind
  // added before NONE needs its word here, or the loop reads past the array.
  const char* words[] = {"country", "state",  "region",  "province", "district",    "county", "municipality",
                         "city",    "borough", "suburb", "town",     "village",     "hamlet", "continent",
                         "archipelago", "island", "islet", "sea",    "ocean",       "peak",   "volcano",
                         "SMALL_LAKE", "LAKE_1", "LAKE_10", "LAKE_400"};
  for (int kind = 0; kind < POIElement::NONE; ++kind) {
    EXPECT_EQ(POIElement::getStringFromType(static_cast<POIElement::POIType>(kind)), words[kind]);
    EXPECT_EQ(POIElement::getTypeFromString(words[kind]), kind);
  }
  // Words match exactly, with no change of case and no trimming.
  for (const char* word : {"Peak", "lake_400", "", " peak"}) {
    EXPECT_EQ(POIElement::getTypeFromString(word), POIElement::NONE) << word;
  }
  // Numbers on both sides of the list must give an empty word, since the kind can come from any
  // stored byte.
  for (const int kind : {25, 26, 200, 255, -1}) {
    EXPECT_EQ(POIElement::getStringFromType(static_cast<POIElement::POIType>(kind)), "") << kind;
  }
}

TEST(POIElement, BodyFieldByField) {
  POIElement poi = peak();
  // 0x13 is 19, the place of peak in the list. Longitude comes before latitude here, unlike in an
  // obstruction body. The elevation takes two bytes, low byte first: 1000 is 0x03E8.
  const std::string body = Bytes().u8(0x13).text("Alpha").f64(11.5).f64(47.25).raw("\xE8\x03").bytes;
  ASSERT_EQ(body.size(), 28u);
  EXPECT_EQ(writtenBy(poi), Bytes().i32(9).raw(body).bytes);
  EXPECT_EQ(summaryOf(poi), "09 13 00");

  POIElement read;
  ASSERT_TRUE(readWhole(read, body));
  EXPECT_EQ(read.type, POIElement::PEAK);
  EXPECT_EQ(read.name, "Alpha");
  EXPECT_EQ(read.position.longitude, 11.5);
  EXPECT_EQ(read.position.latitude, 47.25);
  EXPECT_EQ(read.elevation, 1000);
}

TEST(POIElement, KindByteBeyondTheList) {
  POIElement read;
  const std::string body = Bytes().u8(30).text("Alpha").f64(1).f64(2).i16(POIElement::UNKNOWN_ELEVATION).bytes;
  ASSERT_TRUE(readWhole(read, body));
  // The unknown kind survives reading and writing, so the body comes back byte for byte; only its
  // word is empty.
  EXPECT_EQ(read.type, 30);
  EXPECT_EQ(read.getIndicatedLabel(true, &feetUnits), "Alpha ()");
  EXPECT_EQ(iniValue(read, "type"), "");
  EXPECT_EQ(summaryOf(read), "09 1E 00");
  EXPECT_EQ(bodyOf(read), body);
  ASSERT_TRUE(readWhole(read, Bytes().u8(0xFF).text("").f64(1).f64(2).i16(0).bytes));
  EXPECT_EQ(read.getIndicatedLabel(true, &feetUnits), " 0 ft MSL ()");
}

TEST(POIElement, Labels) {
  POIElement poi = peak();
  poi.elevation = 9718;
  EXPECT_EQ(poi.getIndicatedLabel(true, &feetUnits), "Alpha 9718 ft MSL (peak)");
  poi.elevation = 1000;
  EXPECT_EQ(poi.getIndicatedLabel(true, &metreUnits), "Alpha 305 m MSL (peak)");
  EXPECT_EQ(poi.getIndicatedLabel(false, &metreUnits), "Alpha");
  poi.elevation = 5;
  EXPECT_EQ(poi.getIndicatedLabel(true, &metreUnits), "Alpha 2 m MSL (peak)");
  // Halves and signs are handled alike on both sides of zero: 5 ft is 1.5 m and shows as 2, -5 ft
  // as -2.
  poi.elevation = -5;
  EXPECT_EQ(poi.getIndicatedLabel(true, &metreUnits), "Alpha -2 m MSL (peak)");
  // An unknown elevation drops the whole height part of the label, not just the number.
  poi.elevation = POIElement::UNKNOWN_ELEVATION;
  poi.type = POIElement::TOWN;
  EXPECT_EQ(poi.getIndicatedLabel(true, &metreUnits), "Alpha (town)");
}

TEST(POIElement, IniForm) {
  POIElement poi = peak();
  IniFile ini;
  poi.writeToIni(&ini);
  // Type and type are separate keys, the first for the record and the second for the kind, so key
  // lookup must respect case.
  EXPECT_EQ(ini.toString(), "Alt = 1000\nLat = 47.25\nLong = 11.5\nType = POI\nname = Alpha\ntype = peak\n\n");
  POIElement read;
  read.setFromIni(&ini);
  EXPECT_EQ(bodyOf(read), bodyOf(poi));

  struct Case {
    const char* ini;
    POIElement::POIType type;
    int16_t elevation;
  };
  // The elevation has 16 bits, so 40000 is held at 32767 instead of wrapping to -25536. A number
  // is read up to the first other character, 12abc as 12. The record is reused, so a missing Alt
  // must reset it to 0.
  const Case cases[] = {
      {"type = Peak\nAlt = 40000\n", POIElement::NONE, 32767},
      {"type = \nAlt = -40000\n", POIElement::NONE, -32768},
      {"Long = 123.456789\n", POIElement::NONE, 0},
      {"type = LAKE_400\nAlt = 12abc\n", POIElement::LAKE_400, 12},
  };
  for (const Case& c : cases) {
    IniFile odd = iniOf(c.ini);
    read.setFromIni(&odd);
    EXPECT_EQ(read.type, c.type) << c.ini;
    EXPECT_EQ(read.elevation, c.elevation) << c.ini;
  }
  POIElement far;
  // Nine significant digits, more than the six a default stream writes.
  far.position = {123.456789, 47.123456};
  EXPECT_EQ(iniValue(far, "Long"), "123.456789");
  EXPECT_EQ(iniValue(far, "Lat"), "47.123456");
}
