/*
 * Checks that a ground geometry record keeps its data through its binary body and INI form, and
 * that its three-byte summary, labels, details page and description come out as expected. One
 * sample body feeds the binary, details, INI and description tests, so a change to its values has
 * to be carried into their expected strings. The summary tests build elements from plain numbers
 * instead. The low 16 bits of additionalData are followed from there into the size code and the
 * printed width.
 */
#include "GroundGeometryElement.h"
#include "IniFile.h"
#include "PointRecordTesting.h"
#include "UnitConverter.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Weights are stored in hundreds of kilograms: 300 reads as 30000 kg and 40 as 4000 kg. The low 16
// bits of 0xABCD00000064 are 100; the high bits make a field narrower than 64 bits fail the round
// trip.
std::string groundGeometrySampleBody() {
  return Bytes()
      .u8(4).u8(1).i16(364).u64(0xABCD00000064ull).u16(300).u16(40)
      .u32(3).f64(8.5).f64(50.0).f64(8.51).f64(50.0).f64(8.51).f64(50.01)
      .text("V1").text("Apron east")
      .bytes;
}

// A square extent of the given area (square metres) from (8, 50), as three points.
std::vector<ChartPosition> extentOf(double area) {
  // The three corners span a box of side by side metres, so 300000 gives sides of about 548 m.
  const double side = std::sqrt(area);
  const ChartPosition origin{8, 50};
  return {origin, Vector3df642ChartPosition(origin, {side, 0, 0}), Vector3df642ChartPosition(origin, {side, 0, side})};
}

std::string summaryBytes(int type, int geotype, uint64_t additional, double extentArea) {
  GroundGeometryElement g;
  g.type = type;
  g.geotype = geotype;
  g.additionalData = additional;
  g.vertices = extentOf(extentArea);
  // The vertices were assigned directly, so the box has to be brought up to date before the
  // summary is written.
  g.recalculateBoundingBox();
  char summary[3];
  g.writeStaticData(summary);
  // The explicit length keeps zero bytes, at which a string built from the pointer alone would
  // end.
  return std::string(summary, 3);
}

}  // namespace

TEST(GroundGeometryElement, GoldenBody) {
  GroundGeometryElement g;
  ASSERT_TRUE(readWhole(g, groundGeometrySampleBody()));
  EXPECT_EQ(g.type, 4);
  EXPECT_EQ(g.geotype, GroundGeometryElement::SURFACE);
  EXPECT_EQ(g.altitude, 364);
  EXPECT_EQ(g.additionalData, 0xABCD00000064ull);
  ASSERT_EQ(g.vertices.size(), 3u);
  EXPECT_TRUE(g.bbAvail);
  EXPECT_EQ(g.getRemarks(), "Apron east");
  EXPECT_EQ(writtenBy(g), Bytes().i32(8).raw(groundGeometrySampleBody()).bytes);
  EXPECT_TRUE(everyTruncationIsRefused<GroundGeometryElement>(groundGeometrySampleBody()));
  std::string body = groundGeometrySampleBody();
  // The vertex count sits at offset 16, after 1 + 1 + 2 + 8 + 2 + 2 bytes. At 16 bytes a vertex,
  // 0x20000000 vertices need 2^33 bytes, which wraps to 0 in 32 bits, so a size check must not be
  // done in 32-bit arithmetic.
  body.replace(16, 4, Bytes().u32(0x20000000).bytes);
  GroundGeometryElement h;
  EXPECT_FALSE(readWhole(h, body));
}

// Codes are logarithmic, from 15258 at 0 to 65536 times that at 255. One doubling is 255 / 16,
// about 15.9 steps, and becomes 16. Smaller areas and NaN give 0, larger ones 255.
TEST(GroundGeometryElement, SizeCodes) {
  EXPECT_EQ(summaryBytes(4, 1, 1, 300000)[1], 0);
  EXPECT_EQ(static_cast<uint8_t>(summaryBytes(4, 1, 65535, 300000)[1]), 255);
  EXPECT_EQ(summaryBytes(4, 1, 2, 300000)[1], 16);
  // The low 16 bits of 0x10002 are 2, hence the same code as for 2.
  EXPECT_EQ(summaryBytes(4, 1, 0x10002, 300000)[1], 16);
  EXPECT_EQ(summaryBytes(9, 0, 500, 300000)[1], 0);
  EXPECT_DOUBLE_EQ(ggeByteToArea(0), 15258);
  EXPECT_NEAR(ggeByteToArea(255), 15258 * 65536.0, 15258 * 65536.0 * 1e-9);
  EXPECT_EQ(ggeAreaToByte(15258), 0);
  EXPECT_EQ(ggeAreaToByte(1000), 0);
  EXPECT_EQ(ggeAreaToByte(0), 0);
  EXPECT_EQ(ggeAreaToByte(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ggeAreaToByte(1e30), 255);
  EXPECT_EQ(ggeAreaToByte(2 * 15258), 16);
}

TEST(GroundGeometryElement, SummaryFlags) {
  // 0xE9 is type 9 in the low five bits with the top three bits set. The cast is needed because
  // plain char may be signed.
  EXPECT_EQ(static_cast<uint8_t>(summaryBytes(9, 0, 0, 150000)[2]), 0xE9);
  EXPECT_EQ(summaryBytes(4, 1, 100, 300000)[2], 4);
  EXPECT_EQ(summaryBytes(4, 1, 100, 300000)[0], 8);
  EXPECT_EQ(static_cast<uint8_t>(summaryBytes(19, 1, 0, 300000)[2]), 19 + 0x20);
}

TEST(GroundGeometryElement, Labels) {
  const struct {
    int type;
    const char* name;
    const char* detailed;
    const char* brief;
  } cases[] = {
      {2, "", "Taxiway (closed)", "Taxiway (closed)"},
      {2, "A", "Taxiway (closed): A", "A"},
      {20, "A", "A", "A"},
      {20, "", "", ""},
      {-1, "B", "B", "B"},
      {200, "", "", ""},
  };
  // The brief label falls back to the type's text when the name is empty. Types 20, -1 and 200
  // have no such text, so their label is the bare name, even if empty.
  for (const auto& c : cases) {
    GroundGeometryElement g;
    g.type = c.type;
    g.name = c.name;
    EXPECT_EQ(g.getIndicatedLabel(true, nullptr), c.detailed) << c.type << c.name;
    EXPECT_EQ(g.getIndicatedLabel(false, nullptr), c.brief) << c.type << c.name;
  }
}

TEST(GroundGeometryElement, DetailsPage) {
  units::UnitConverter metres(false);
  GroundGeometryElement g;
  g.type = 1;
  EXPECT_EQ(g.createAML(&metres, ""), "<text>Taxiway</text>");
  ASSERT_TRUE(readWhole(g, groundGeometrySampleBody()));
  // 364 ft are about 110.9 m, shown as 111.
  EXPECT_EQ(g.createAML(&metres, ""),
            "<text>Apron: <![CDATA[V1]]></text>"
            "<empty space=\"0.1\" /><text>Remarks: <![CDATA[Apron east]]></text>"
            "<empty space=\"0.1\" /><text>Elevation: 111</text>"
            "<empty space=\"0.1\" /><text>Max. weight: 30000 kg</text>"
            "<empty space=\"0.1\" /><text>Max. weight per tire: 4000 kg</text>");
}

TEST(GroundGeometryElement, IniForm) {
  GroundGeometryElement g;
  ASSERT_TRUE(readWhole(g, groundGeometrySampleBody()));
  g.vertices[0].longitude = 8.123456789;
  IniFile ini;
  g.writeToIni(&ini);
  EXPECT_EQ(ini.get("p0", "Long"), "8.123456789");
  EXPECT_EQ(ini.get("", "additionalData"), "188896956645476");
  EXPECT_FALSE(ini.isAvailable("", "Type"));
  GroundGeometryElement h;
  h.setFromIni(&ini);
  IniFile again;
  h.writeToIni(&again);
  EXPECT_EQ(again.toString(), ini.toString());
  EXPECT_TRUE(h.bbAvail);

  IniFile empty;
  // h still holds three vertices here, so an empty form has to clear them, not just leave them
  // alone.
  h.setFromIni(&empty);
  EXPECT_TRUE(h.vertices.empty());
  EXPECT_EQ(h.getPosition().longitude, 0);
  EXPECT_EQ(h.type, 0);
}

TEST(GroundGeometryElement, IniVerticesCostNoMoreThanTheFormsSize) {
  expectIniVerticesBoundedByTheFormsValues<GroundGeometryElement>("posCount", "p");
}

TEST(GroundGeometryElement, DescriptionText) {
  GroundGeometryElement g;
  ASSERT_TRUE(readWhole(g, groundGeometrySampleBody()));
  const std::string text = g.createDescriptionString();
  EXPECT_EQ(text.find("type: 4\ngeotype: 1\naltitude (ft): 364\nadditionalData: 188896956645476\n"
                      "maxWeight (kg): 30000\nmaxWeightPerTire (kg): 4000\nname: V1\ndescription: Apron east\n"
                      "#vertices: 3\nbbArea (m^2): "),
            0u);
  // 100 times 15258 is 1525800, printed with six significant digits.
  EXPECT_NE(text.find("\nwidth as area (m^2): 1.5258e+06"), std::string::npos) << text;
}
