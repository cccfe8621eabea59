/*
 * Checks the details page that AirportElement::createAML builds, as exact text where the layout
 * matters and as fragments elsewhere. Each test fills a record, and pageOf renders it with a
 * converter whose distance and altitude units the test picks. runwayPartOf and the remarksOf
 * lambda cut the page down to the block under test, so that a test need not repeat the blocks
 * before it.
 */
#include "AirportElement.h"
#include "UnitConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string CAPTION_ATTRIBUTES = " color=\"h\"";

units::UnitConverter unitsOf(unsigned int distance, unsigned int altitude) {
  units::UnitConverter converter(true);
  converter.defaultUnits[units::DISTANCE] = distance;
  converter.defaultUnits[units::ALTITUDE] = altitude;
  return converter;
}

// Indexes into the converter's units. Runway sizes follow the distance unit, not the altitude
// unit: nautical miles give feet, while metres and kilometres both give metres.
const unsigned int METRE = 0, FOOT = 1, KILOMETRE = 2, NAUTICAL_MILE = 3;

std::string pageOf(AirportElement& a, unsigned int distance = NAUTICAL_MILE, unsigned int altitude = FOOT) {
  units::UnitConverter converter = unitsOf(distance, altitude);
  return a.createAML(&converter, CAPTION_ATTRIBUTES);
}

// The page of a record that has one runway, from its runway block on.
std::string runwayPartOf(const Runway& runway, int patternAltitude = -1, unsigned int distance = NAUTICAL_MILE) {
  AirportElement a;
  a.accuracy = 3;
  a.trafficPatternAltitude = patternAltitude;
  a.runways = {runway};
  const std::string page = pageOf(a, distance);
  // Without the heading, find gives npos and substr throws std::out_of_range, so the test fails
  // here instead of comparing some other part.
  return page.substr(page.find("<text" + CAPTION_ATTRIBUTES + ">RWY"));
}

}  // namespace

TEST(AirportDetails, DefaultRecord) {
  AirportElement a;
  EXPECT_EQ(pageOf(a), "<text>uncontrolled (or no known tower) airport</text>"
                       "<text color=\"h\">Warning: Unknown accuracy.</text>"
                       "<text color=\"h\">Elevation: -</text>");
}

TEST(AirportDetails, KindAccuracyAndElevation) {
  AirportElement a;
  a.privateUse = a.towered = a.military = a.closed = a.heliport = a.glider = true;
  a.accuracy = 3;
  a.elevation = 1000;
  EXPECT_EQ(pageOf(a), "<text>private towered military closed heliport (special e.g. glider/ultralight activities)"
                       "</text><text color=\"h\">Elevation: 1000 ft</text>");
  // 1000 ft is 304.8 m, which the page rounds to 305.
  EXPECT_NE(pageOf(a, NAUTICAL_MILE, METRE).find("Elevation: 305 m</text>"), std::string::npos);
  a.accuracy = -1;
  EXPECT_NE(pageOf(a).find("Warning: Medium accuracy."), std::string::npos);
  a.accuracy = 1;
  EXPECT_NE(pageOf(a).find("Warning: Low accuracy."), std::string::npos);
}

TEST(AirportDetails, RunwayBlocks) {
  Runway r;
  r.direction = 90;
  r.surface = Runway::SOLID;
  r.width = 98;
  // Direction 90 gives 09 and, 180 degrees on, 27. The length was not set and reads as unknown.
  EXPECT_EQ(runwayPartOf(r), "<text color=\"h\">RWY: 09-27</text><text>unknown x 98 ft (solid)</text>"
                             "<text>No known lights available</text>");
  EXPECT_NE(runwayPartOf(r, -1, KILOMETRE).find("unknown x 30 m (solid)"), std::string::npos);
  r.length = 3000;
  r.lights = true;
  r.surface = 7;
  // Names take the place of the numbers derived from the direction, and a double quote in them
  // comes out as an apostrophe.
  r.name0 = "0\"9";
  r.name1 = "<b>";
  // 3000 ft is 914.4 m and 98 ft is 29.87 m, hence 914 x 30.
  EXPECT_EQ(runwayPartOf(r, -1, METRE),
            "<text color=\"h\">RWY: <![CDATA[0'9]]>-<![CDATA[<b>]]></text><text>914 x 30 m (water)</text>"
            "<text>Lights available</text>");
}

TEST(AirportDetails, TrafficPatterns) {
  Runway r;
  r.direction = 250;
  r.trafficPattern0 = Runway::LEFT;
  EXPECT_NE(runwayPartOf(r).find("<text>Traffic pattern: RWY 25: left, RWY 07: unknown</text>"), std::string::npos);
  r.trafficPattern0 = Runway::UNKNOWN_SIDE;
  // With no side known and the altitude at -1, the whole line is left out.
  EXPECT_EQ(runwayPartOf(r).find("Traffic pattern"), std::string::npos);
  EXPECT_NE(runwayPartOf(r, 1000).find("<text>Traffic pattern: 1000 feet; </text>"), std::string::npos);
  r.trafficPattern1 = Runway::RIGHT;
  EXPECT_NE(runwayPartOf(r, 800).find("<text>Traffic pattern: 800 feet; RWY 25: unknown, RWY 07: right</text>"),
            std::string::npos);
}

TEST(AirportDetails, FuelAndRemarks) {
  AirportElement a;
  a.accuracy = 3;
  a.remarks = std::string("\x02") + "i=FRA";
  const std::string tail = "<text color=\"h\">Elevation: -</text>";
  const auto remarksOf = [&]() {
    const std::string page = pageOf(a);
    return page.substr(page.find(tail) + tail.size());
  };
  EXPECT_EQ(remarksOf(), "<text color=\"h\">Remarks:</text><text></text><text><![CDATA[IATA Code: FRA]]></text>");
  // Three kinds of line break: a semicolon with a long run of spaces, a backslash followed by n,
  // and a real newline.
  a.remarks = "A;          B\\nC\nD";
  EXPECT_EQ(remarksOf(), "<text color=\"h\">Remarks:</text><text><![CDATA[A]]></text><text><![CDATA[B]]></text>"
                         "<text><![CDATA[C]]></text><text><![CDATA[D]]></text>");
  a.remarks = std::string("\x02") + "g=X";
  EXPECT_EQ(remarksOf(), "");
  a.remarks = "";
  a.fuel = "AVGAS";
  EXPECT_EQ(remarksOf(), "<text color=\"h\">Fuel: <![CDATA[AVGAS]]></text>");
}

// Text from the data shows as text: it can open no tag, link or image of the page.
TEST(AirportDetails, DataCannotOpenMarkup) {
  AirportElement a;
  a.accuracy = 3;
  a.fuel = "<execute function=\"quit\"/>";
  a.remarks = "</text><img src=\"/etc/passwd\"/>]]><a href=\"x\">";
  Runway r;
  r.name0 = "<link/>";
  a.runways = {r};
  const std::string page = pageOf(a);
  std::string outside = page;
  // Cuts each CDATA section up to its first end mark, as a parser would. Had the end mark inside
  // the remarks got through, the tag after it would stay in the rest and be found below.
  for (size_t at; (at = outside.find("<![CDATA[")) != std::string::npos;) {
    outside.erase(at, outside.find("]]>", at) + 3 - at);
  }
  for (const char* tag : {"<execute", "<img", "<a ", "<link"}) EXPECT_EQ(outside.find(tag), std::string::npos) << tag;
}
