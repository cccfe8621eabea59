/*
 * Checks the texts made from an airspace: list label, vertical limits, detail rows, titles, sketch
 * text and map label. The fixture's helper builds an airspace with altitude references and with
 * codes added to a free-text remark. The tests pass it to the renderer, with a feet, metre or null
 * converter, or to the free text functions. Whole strings are compared, so spacing and line ends
 * count as part of the result.
 */
#include "AirspaceRenderer.h"
#include "ChartRenderTesting.h"
#include "UnitConverter.h"
#include "airspaceTexts.h"
#include "remarkExtensions.h"

namespace {

constexpr int32_t NONE = AirspaceElement::NO_LIMIT;

class AirspaceTextsTest : public ChartRenderTest {
 protected:
  AirspaceTextsTest() : renderer(&context, render), feet(true), metres(false) {}

  AirspaceElement airspace(const std::string& airspaceClass, int32_t bottom, uint8_t bottomReference, int32_t top,
                           uint8_t topReference, const std::string& name = "", const RemarkExtension& extension = {}) {
    AirspaceElement a = makeAirspace(airspaceClass, bottom, top, squareAround(CENTRE, 0.1), name);
    a.bottomReference = bottomReference;
    a.topReference = topReference;
    // The free text is in every airspace built here, so the codes have to be found beside it and
    // the text itself must not show up in a label.
    a.remarks = addExtensionsToRemark("Active on weekdays", extension);
    return a;
  }

  AirspaceRenderer renderer;
  units::UnitConverter feet;
  units::UnitConverter metres;
};

using Ref = AirspaceElement::AltitudeReference;

}  // namespace

TEST_F(AirspaceTextsTest, ListLabels) {
  const std::pair<AirspaceElement, const char*> cases[] = {
      {airspace("D", 0, Ref::MSL, 2500, Ref::MSL), "Class D"},
      {airspace("G", 0, Ref::MSL, 2500, Ref::MSL), "Class G"},
      {airspace("CTR", 0, Ref::MSL, 2500, Ref::MSL), "CTR"},
      {airspace("H", 0, Ref::MSL, 2500, Ref::MSL), "H"},
      {airspace("RAS", 0, Ref::MSL, 2500, Ref::MSL, "BREMEN TMZ"), "TMZ"},
      {airspace("TP", 0, Ref::MSL, 1200, Ref::MSL), "Traffic Pattern"},
  };
  for (const auto& [element, label] : cases) {
    AirspaceElement copy = element;
    EXPECT_EQ(renderer.getSelectionListLabel(&copy, &feet), label);
  }
}

TEST_F(AirspaceTextsTest, VerticalLimitsLine) {
  struct Case {
    AirspaceElement element;
    const units::UnitConverter* units;
    const char* line;
  };
  // Limits are given in feet: 1500 * 0.3048 rounds to 457 and 9500 * 0.3048 to 2896. With feet a
  // list row shows a flight level in hundreds, 9500 as FL95; with metres the number stays in
  // front. A floor of 0 or NONE reads SFC, a missing top UNL. A null converter leaves the numbers
  // as they are. Traffic patterns show just their top.
  const Case cases[] = {
      {airspace("D", 1500, Ref::AGL, 9500, Ref::FL), &feet, "1500AGL - FL95"},
      {airspace("D", 1500, Ref::AGL, 9500, Ref::FL), &metres, "457AGL - 2896 FL"},
      {airspace("C", 0, Ref::MSL, NONE, Ref::MSL), &feet, "SFC - UNL"},
      {airspace("C", NONE, Ref::MSL, 4500, Ref::MSL), &feet, "SFC - 4500 MSL"},
      {airspace("A", 19500, Ref::FL, 66000, Ref::FL), &feet, "FL195 - FL660"},
      {airspace("E", 2500, Ref::MSL, 10000, Ref::MSL), nullptr, "2500MSL - 10000 MSL"},
      {airspace("TP", 0, Ref::MSL, 1200, Ref::MSL), &feet, "1200 MSL"},
      {airspace("TP", 0, Ref::MSL, 1200, Ref::AGL), &metres, "366 AGL"},
      // A pattern without a given top is not shown as -999999.
      {airspace("TP", 0, Ref::MSL, NONE, Ref::MSL), &feet, "UNL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AirspaceElement copy = c.element;
    // Casting const away is well defined here, because feet and metres are non-const members of
    // the fixture.
    EXPECT_EQ(renderer.getSelectionListDetails(&copy, const_cast<units::UnitConverter*>(c.units), false),
              std::vector<std::string>{c.line});
  }
}

TEST_F(AirspaceTextsTest, DetailedRowsAddNameCodesAndFrequencies) {
  AirspaceElement tmz = airspace("RAS", 0, Ref::MSL, 4500, Ref::MSL, "HAMBURG TMZ", {{"t", "7000"}, {"m", "123.450"}});
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(renderer.getSelectionListDetails(&tmz, &feet, true),
            (std::vector<std::string>{"HAMBURG TMZ", "SFC - 4500 MSL", "Code: 7000", "Monitor: 123.450"}));
  // A station name takes a row of its own ahead of the frequency, with a space after its colon.
  AirspaceElement named = airspace("D", 0, Ref::MSL, 2500, Ref::MSL, "EDDH CTR", {{"fr", "118.100"}, {"fn", "Tower"}});
  EXPECT_EQ(renderer.getSelectionListDetails(&named, &feet, true),
            (std::vector<std::string>{"EDDH CTR", "SFC - 2500 MSL", "Tower: ", "118.100"}));
  AirspaceElement bare = airspace("D", 0, Ref::MSL, 2500, Ref::MSL, "", {{"fr", "118.100"}});
  EXPECT_EQ(renderer.getSelectionListDetails(&bare, &feet, true), (std::vector<std::string>{"SFC - 2500 MSL", "118.100"}));
  EXPECT_EQ(renderer.getSelectionListDetails(&named, &feet, false), (std::vector<std::string>{"SFC - 2500 MSL"}));
}

TEST_F(AirspaceTextsTest, TitlesAndSketchTexts) {
  AirspaceElement d = airspace("D", 1500, Ref::AGL, 9500, Ref::FL, "Bremen CTR");
  std::wstring title, subtitle;
  renderer.getTitles(title, subtitle, &d, &feet);
  // Unlike the list row, the title keeps the flight level as 9500 FL instead of FL95.
  EXPECT_EQ(title, L"Airspace D [1500AGL - 9500 FL]");
  EXPECT_EQ(subtitle, L"Bremen CTR");
  EXPECT_EQ(airspaceSketchText(airspace("TP", 0, Ref::MSL, 1200, Ref::MSL)), "Traffic Pattern");
  EXPECT_EQ(airspaceSketchText(airspace("RAS", 0, Ref::MSL, 1200, Ref::MSL, "HAMBURG TMZ")), "RAS (TMZ)");
  EXPECT_EQ(airspaceSketchText(d), "D");
}

TEST_F(AirspaceTextsTest, MapLabelsFromTheRemarks) {
  struct Case {
    AirspaceElement element;
    const char* label;
  };
  // A monitor frequency ends the label with a line break, a code alone does not. The fr entry is
  // left out for the TMZ with a code, and a station name without a frequency gives no label.
  const Case cases[] = {
      {airspace("RAS", 0, Ref::MSL, 4500, Ref::MSL, "HAMBURG TMZ", {{"t", "7000"}, {"m", "123.450"}}),
       "Code: 7000\nMonitor: 123.450\n"},
      {airspace("RAS", 0, Ref::MSL, 4500, Ref::MSL, "HAMBURG TMZ", {{"m", "123.450"}}), "Monitor: 123.450\n"},
      {airspace("RAS", 0, Ref::MSL, 4500, Ref::MSL, "HAMBURG TMZ", {{"t", "7000"}, {"fr", "118.1"}}), "Code: 7000"},
      {airspace("D", 0, Ref::MSL, 2500, Ref::MSL, "", {{"fr", "118.100"}, {"fn", "Tower"}}), "Tower:\n118.100"},
      {airspace("D", 0, Ref::MSL, 2500, Ref::MSL, "", {{"fr", "118.100"}}), "118.100"},
      {airspace("D", 0, Ref::MSL, 2500, Ref::MSL, "", {{"fn", "Tower"}}), ""},
      {airspace("D", 0, Ref::MSL, 2500, Ref::MSL), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(airspaceMapLabel(c.element), c.label);
  }
}
