/*
 * Exercises AirspaceElement through its binary body, the packed summary, the labels, the ini form
 * and the details page. The airspace helper builds a record from class, limits and name, and the
 * tests set further fields on it as needed. classOf and altitudeCodeOf write a summary and pick
 * one value out of it, so the packing can be checked value by value. Altitudes are given in feet
 * and are converted only for display and for the summary.
 */
#include "AirspaceElement.h"
#include "IniFile.h"
#include "PointRecordTesting.h"
#include "UnitConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string ATTR = " color=\"h\"";
// Ends each page that carries a class description. A traffic pattern page has neither.
const std::string CLOSING =
    "<text>Please check the applicable laws and official publications to get detailed informations for a safe "
    "and lawful airspace usage.</text>";

units::UnitConverter feet() { return units::UnitConverter(true); }

// Unit 0 is the metre; feet() shows the converter's own setting, which needs no change.
units::UnitConverter metres() {
  units::UnitConverter converter(true);
  converter.defaultUnits[units::ALTITUDE] = 0;
  return converter;
}

// Takes the bottom before the top, whereas the binary body stores the top first. The value -999999
// stands for a missing limit.
AirspaceElement airspace(const std::string& cls, int32_t bottom, int32_t top, const std::string& name = "") {
  AirspaceElement a;
  a.airspaceClass = cls;
  a.bottom = bottom;
  a.top = top;
  a.name = name;
  return a;
}

std::string bodyOfSample() {
  // In order: the excludes flag, the references of top and bottom, the two limits, class, name and
  // remarks, then the vertices. A vertex is stored longitude first, unlike the reference point of
  // an airport.
  return Bytes()
      .u8(1).u8(2).u8(1).i32(9500).i32(1500)
      .text("CTA").text("LANGEN").text("Mon-Fri")
      .i32(2).f64(8.0).f64(50.0).f64(9.0).f64(51.0)
      .bytes;
}

int classOf(const std::string& cls) {
  AirspaceElement a = airspace(cls, 0, 0);
  char summary[3];
  a.writeStaticData(summary);
  return readStaticAirspaceClass(reinterpret_cast<unsigned char*>(summary));
}

uint16_t altitudeCodeOf(int32_t bottom) {
  AirspaceElement a = airspace("", bottom, 0);
  char summary[3];
  a.writeStaticData(summary);
  // The low eight bits are in the second byte and the high four in the lower half of the third.
  // Without the casts to uint8_t, a byte above 0x7F could be sign-extended and set the upper bits.
  return static_cast<uint16_t>(static_cast<uint8_t>(summary[1]) | (static_cast<uint8_t>(summary[2]) & 0x0F) << 8);
}

}  // namespace

TEST(AirspaceElement, GoldenBody) {
  AirspaceElement a;
  ASSERT_TRUE(readWhole(a, bodyOfSample()));
  EXPECT_TRUE(a.excludes);
  EXPECT_EQ(a.topReference, AirspaceElement::FL);
  EXPECT_EQ(a.bottom, 1500);
  EXPECT_EQ(a.name, "LANGEN");
  ASSERT_EQ(a.vertices.size(), 2u);
  EXPECT_EQ(a.vertices[1].latitude, 51.0);
  EXPECT_TRUE(a.bbAvail);
  // The corner combines the smallest longitude with the largest latitude, so it need not be a
  // vertex: here it is 8, 51.
  EXPECT_EQ(a.bbNorthWest.longitude, 8.0);
  EXPECT_EQ(a.bbNorthWest.latitude, 51.0);
  EXPECT_GT(a.bbArea, 0);
  EXPECT_EQ(writtenBy(a), Bytes().i32(0).raw(bodyOfSample()).bytes);
  EXPECT_TRUE(everyTruncationIsRefused<AirspaceElement>(bodyOfSample()));
  // 3 is one more than the body holds. 0x10000000 vertices of 16 bytes come to 2^32 bytes, a size
  // that would wrap to 0 in 32 bits.
  for (const int32_t count : {-1, 3, 0x10000000}) {
    std::string body = bodyOfSample();
    // The count lies ahead of two vertices of 16 bytes, so it starts 4 + 32 = 36 bytes before the
    // end.
    body.replace(body.size() - 36, 4, Bytes().i32(count).bytes);
    AirspaceElement b;
    EXPECT_FALSE(readWhole(b, body)) << count;
  }
}

// The code spreads -500 to 9000 m over 0 to 4095. 1000 ft is 304.8 m, and 804.8 / 9500 * 4095 =
// 346.9, stored as 347. Altitudes outside the range are clamped: -2000 ft gives 0 and 29528 ft,
// just over 9000 m, gives 4095.
TEST(AirspaceElement, SummaryWord) {
  const struct {
    int32_t bottom;
    uint16_t code;
  } cases[] = {{-999999, 0}, {0, 216}, {1000, 347}, {29528, 4095}, {100000, 4095}, {-2000, 0}};
  for (const auto& c : cases) EXPECT_EQ(altitudeCodeOf(c.bottom), c.code) << c.bottom;
  EXPECT_EQ(decode12BitAltitude(4095), 9000);
  EXPECT_EQ(decode12BitAltitude(0), -500);
  // The upper four bits belong to the class, so decoding must ignore them.
  EXPECT_EQ(decode12BitAltitude(0xF000 | 4095), 9000);
  EXPECT_EQ(encode12BitAltitude(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(classOf("TSA"), 14);
  EXPECT_EQ(classOf("E"), 8);
  EXPECT_EQ(classOf("C"), 0);
  EXPECT_EQ(classOf("CTR"), 0);
  EXPECT_EQ(classOf(""), 0);
  // A class number of 15 reads as 0, the value that classes without a number of their own also
  // get.
  const unsigned char allSet[3] = {0, 0xFF, 0xFF};
  EXPECT_EQ(readStaticAirspaceClass(allSet), 0);
  AirspaceElement tsa = airspace("TSA", 1000, 0);
  char summary[3];
  tsa.writeStaticData(summary);
  // 347 is 0x15B: 0x5B fills the second byte, and the remaining 1 shares the third with class 14,
  // 0xE.
  EXPECT_EQ(std::string(summary, 3), std::string("\x00\x5B\xE1", 3));
}

TEST(AirspaceElement, LimitsAndLabels) {
  units::UnitConverter ft = feet();
  AirspaceElement a = airspace("CTA", 1500, 9500, "LANGEN");
  a.topReference = AirspaceElement::FL;
  // The bottom is written without a space before its reference, the top with one. A flight level
  // limit shows the full number of feet, not hundreds.
  EXPECT_EQ(a.createAltitudeLabel(&ft), "[1500MSL - 9500 FL]");
  EXPECT_EQ(a.getIndicatedLabel(true, &ft), "CTA\n[1500MSL - 9500 FL]\nLANGEN");
  EXPECT_EQ(a.getIndicatedLabel(false, &ft), "Class CTA");
  a.excludes = true;
  EXPECT_EQ(a.getIndicatedLabel(true, &ft), "EXCLUDED from CTA\n[1500MSL - 9500 FL]\nLANGEN");
  units::UnitConverter m = metres();
  EXPECT_EQ(a.createAltitudeLabel(&m), "[457MSL - 2896 FL]");
  // A bottom of 0 or a missing one reads SFC and a missing top reads UNL, but a top of 0 is shown
  // as a number.
  EXPECT_EQ(airspace("E", 0, -999999).createAltitudeLabel(&ft), "[SFC - UNL]");
  EXPECT_EQ(airspace("E", -999999, 0).createAltitudeLabel(&ft), "[SFC - 0 MSL]");
  AirspaceElement damaged = airspace("E", 100, 200);
  // A reference outside the known values is left out of the label instead of failing.
  damaged.bottomReference = 9;
  EXPECT_EQ(damaged.createAltitudeLabel(&ft), "[100 - 200 MSL]");

  // A traffic pattern shows its top alone, without brackets, and nothing when the top is 0.
  AirspaceElement pattern = airspace("TP", 0, 0);
  EXPECT_EQ(pattern.getIndicatedLabel(true, &ft), "Traffic Pattern");
  EXPECT_EQ(pattern.getIndicatedLabel(false, &ft), "TP");
  pattern.top = 1000;
  pattern.topReference = AirspaceElement::AGL;
  EXPECT_EQ(pattern.getIndicatedLabel(true, &ft), "Traffic Pattern\n1000 AGL");
}

TEST(AirspaceElement, LocalTypeOfRegulatedAirspace) {
  const struct {
    const char* name;
    const char* type;
  } cases[] = {{"ALPHA TMZ", "TMZ"}, {"ALPHA", ""}, {"ALPHA ", ""}, {"", ""}, {"A B", "B"},
               {"X 1234567890123456789", "1234567890123456789"}, {"X 12345678901234567890", ""}};
  for (const auto& c : cases) EXPECT_EQ(extractRASLocalType(c.name), c.type) << c.name;
}

TEST(AirspaceElement, PositionAndExtentOfFewVertices) {
  AirspaceElement none;
  EXPECT_EQ(none.getPosition().longitude, 0);
  EXPECT_FALSE(none.bbAvail);
  EXPECT_EQ(none.bbArea, 0);
  AirspaceElement one;
  IniFile ini;
  // A single vertex gives no usable box, so bbAvail stays false and the area is 0, yet both
  // corners and the position take that vertex.
  ini.setFromString("VCount = 1\n[0]\nLat = 50\nLong = 8\n");
  one.setFromIni(&ini);
  EXPECT_FALSE(one.bbAvail);
  EXPECT_EQ(one.bbArea, 0);
  EXPECT_EQ(one.bbNorthWest.longitude, 8);
  EXPECT_EQ(one.bbSouthEast.latitude, 50);
  EXPECT_EQ(one.getPosition().latitude, 50);
}

TEST(AirspaceElement, IniFormRoundTrip) {
  AirspaceElement a;
  ASSERT_TRUE(readWhole(a, bodyOfSample()));
  a.vertices[0] = {8.123456789, 50.0};
  IniFile ini;
  a.writeToIni(&ini);
  EXPECT_EQ(ini.get("", "Type"), "AIRSPACE");
  // Each vertex has a section named after its index.
  EXPECT_EQ(ini.get("0", "Long"), "8.123456789");
  EXPECT_EQ(ini.get("", "mslReferenceTop"), "2");
  AirspaceElement b;
  b.setFromIni(&ini);
  IniFile again;
  b.writeToIni(&again);
  EXPECT_EQ(again.toString(), ini.toString());
  EXPECT_EQ(b.vertices[0].longitude, 8.123456789);

  IniFile odd;
  // A negative count clears the vertices read before, a flag that is no number is false, and a
  // number is read up to its first other character.
  odd.setFromString("VCount = -4\nexcludes = x\nTop = 12abc\n");
  b.setFromIni(&odd);
  EXPECT_TRUE(b.vertices.empty());
  EXPECT_FALSE(b.excludes);
  EXPECT_EQ(b.top, 12);
  // The count alone must not make the reader create vertices that have no values in the form.
  odd.setFromString("VCount = 2000000000\n");
  b.setFromIni(&odd);
  EXPECT_TRUE(b.vertices.empty());
}

TEST(AirspaceElement, IniVerticesCostNoMoreThanTheFormsSize) {
  expectIniVerticesBoundedByTheFormsValues<AirspaceElement>("VCount", "");
}

TEST(AirspaceDetails, ClassEFromTheSurface) {
  units::UnitConverter ft = feet();
  AirspaceElement a = airspace("E", 0, -999999, "ALPHA");
  // Class E has no description of its own and gets the general line. Class and name come from the
  // data and are wrapped in CDATA.
  EXPECT_EQ(a.createAML(&ft, ATTR),
            "<text>Airspace <![CDATA[E]]></text><text>[SFC - UNL]</text><text><![CDATA[ALPHA]]></text>"
            "<text color=\"h\">Class/Type description:</text><text>Class <![CDATA[E]]> airspace:</text>" +
                CLOSING);
}

TEST(AirspaceDetails, TrafficPatterns) {
  units::UnitConverter ft = feet();
  AirspaceElement a = airspace("TP", 0, 0);
  EXPECT_EQ(a.createAML(&ft, ATTR), "<text>Traffic Pattern</text>");
  a.top = 1000;
  a.remarks = "Left hand";
  EXPECT_EQ(a.createAML(&ft, ATTR), "<text>Traffic Pattern: 1000 MSL</text><text color=\"h\">Remarks:</text>"
                                    "<text><![CDATA[Left hand]]></text>");
}

TEST(AirspaceDetails, RemarksAndTheirExtension) {
  units::UnitConverter ft = feet();
  AirspaceElement a = airspace("CTR", 0, 2500, "");
  a.excludes = true;
  a.remarks = std::string("\x02") + "t=7000;m=121.5;fr=118.500;fn=Tower";
  // The name is empty and gets no line, and without free text there is no remarks heading. The fn
  // value labels the fr frequency.
  EXPECT_EQ(a.createAML(&ft, ATTR),
            "<text>Airspace EXCLUDED from <![CDATA[CTR]]></text><text>[SFC - 2500 MSL]</text>"
            "<text>Transponder Code: <![CDATA[7000]]></text><text>Monitor Frequency: <![CDATA[121.5]]></text>"
            "<text><![CDATA[Tower]]>: <![CDATA[118.500]]></text>"
            "<text color=\"h\">Class/Type description:</text><text>Control zone. A controlled airspace extending "
            "upwards from the surface of the earth to a specified upper limit</text>" +
                CLOSING);
  // The escape is kept in a literal of its own because f is a hex digit: "\x02f" would be a single
  // character. Only the longer run of spaces breaks the line, and without fn the label is
  // "Frequency".
  a.remarks = "A;          B;         C" + std::string("\x02") + "fr=123.450";
  const std::string page = a.createAML(&ft, ATTR);
  EXPECT_NE(page.find("<text color=\"h\">Remarks:</text><text><![CDATA[A]]></text><text><![CDATA[B;         C]]>"
                      "</text><text>Frequency: <![CDATA[123.450]]></text>"),
            std::string::npos)
      << page;
}

TEST(AirspaceDetails, ClassDescriptionsMatchExactly) {
  units::UnitConverter ft = feet();
  const struct {
    const char* cls;
    const char* begins;
  } cases[] = {
      {"FIR", "Flight information region. Airspace of defined dimensions"},
      {"UIR", "Upper flight information region."},
      {"TSA", "Temporary segregated area (FUA)."},
      {"RCA", "Reduced co-ordination area (FUA)."},
      {"MOA", "A military operations area (MOA) is airspace"},
      {"NSA", "A National Security Area is"},
      {"ctr", "Class <![CDATA[ctr]]> airspace:"},
      {"CTR ", "Class <![CDATA[CTR ]]> airspace:"},
  };
  // Lower case or a trailing space is enough to miss the description of CTR and fall back to the
  // general line.
  for (const auto& c : cases) {
    AirspaceElement a = airspace(c.cls, 0, 0);
    const std::string page = a.createAML(&ft, ATTR);
    EXPECT_NE(page.find(std::string("Class/Type description:</text><text>") + c.begins), std::string::npos) << c.cls;
  }
  AirspaceElement tsa = airspace("TSA", 0, 0);
  const std::string page = tsa.createAML(&ft, ATTR);
  EXPECT_NE(page.find("</text><text>(NATO) "), std::string::npos);
  EXPECT_NE(airspace("RCA", 0, 0).createAML(&ft, ATTR).find(",,off-route''"), std::string::npos);
}
