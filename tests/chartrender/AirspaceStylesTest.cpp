/*
 * Checks how an airspace's look on the chart is chosen and how airspaces are ranked for drawing
 * and for selection. The style tests compare the entries the renderer hands out with expected
 * values, and check which table key follows from class, floor and name. The fixture sets the 2D
 * style on the shared kit, rebuilds one shared element and then asks the renderer, so the style
 * has to be set before the query. The priority tests set no style and compare plain numbers.
 */
#include "AirspaceRenderer.h"
#include "ChartRenderTesting.h"
#include "airspaceStyles.h"

#include <ITexture.h>

#include <cmath>

namespace {

using ClassStyle = AirspaceRenderer::Style::ClassStyle;

class AirspaceStylesTest : public ChartRenderTest {
 protected:
  AirspaceStylesTest() : renderer(&context, render) {}

  // Overwrites the shared element and the kit's style, so a caller that needs two results side by
  // side takes the first by value. The outline reaches 0.1 degrees to each side of CENTRE.
  const ClassStyle& styleOf(const std::string& airspaceClass, int32_t bottom, int style2D,
                            const std::string& name = "") {
    kit.setStyle2D(style2D);
    element = makeAirspace(airspaceClass, bottom, 5000, squareAround(CENTRE, 0.1), name);
    return *renderer.getStyle(&element);
  }
  // A null texture gives an empty name. Without a slash rfind returns npos, and npos + 1 wraps to
  // 0, so the whole path is kept.
  std::string textureFileOf(const ClassStyle& style) {
    const std::string path = style.lineTexture ? style.lineTexture->getName().getPath().c_str() : "";
    return path.substr(path.rfind('/') + 1);
  }

  AirspaceRenderer renderer;
  AirspaceElement element;
  // The width unit on this 1920 x 1080 screen.
  const float s = static_cast<float>(std::sqrt(1920.0 * 1080.0) * 0.0037947);
};

}  // namespace

TEST_F(AirspaceStylesTest, TablesHoldTheirEntries) {
  AirspaceRenderer::Style tables[IChartElementRenderer::STYLE_COUNT];
  irr::video::ITexture* const noTextures[AirspaceRenderer::TEXTURE_COUNT] = {};
  buildAirspaceStyles(tables, noTextures, 1.0f);
  EXPECT_EQ(tables[0].classes.size(), 39u);
  EXPECT_EQ(tables[1].classes.size(), 40u);
  EXPECT_EQ(tables[2].classes.size(), 40u);
  EXPECT_EQ(tables[0].classes.count("MRT"), 0u);
}

TEST_F(AirspaceStylesTest, EntriesOfTheTables) {
  struct Case {
    int style2D;
    const char* airspaceClass;
    const char* texture;
    irr::u32 colour;
    // The width counts in units of s: 1440 * 0.0037947 is about 5.46, so 1.5 is expected as about
    // 8.2.
    float pattern, width;
    bool plainStrip, fillGroundBased;
    irr::u32 fill;
    bool sideFill;
  };
  const Case cases[] = {
      {0, "Q", "airspaceLine.png", 0xffffffff, 1.0f, 1.0f, true, false, 0x80ff6b3d, false},
      {0, "D", "dashed.png", 0xff8ac6ff, 1.0f, 1.5f, false, true, 0x80ff6b3d, true},
      {0, "NSA", "dashed.png", 0xffef00b6, 0.5f, 2.14f, false, false, 0x80ff6b3d, true},
      {0, "RMZ", "noShadeDashed.png", 0xff0010b2, 1.5f, 0.9f, false, true, 0x80b1cfff, false},
      {0, "TMZ", "icaoTMZ.png", 0xe6101112, 0.6f, 2.0f, false, false, 0x80ff6b3d, false},
      {0, "MRT", "airspaceLine.png", 0xffffffff, 1.0f, 1.0f, true, false, 0x80ff6b3d, false},  // Default
      {1, "A", "icao_CD.png", 0xffd11a3f, 1.0f, 2.0f, true, true, 0x80ff6b3d, true},
      {1, "E", "airspaceLine.png", 0xff001185, 1.0f, 1.0f, true, false, 0x80ff6b3d, false},
      {1, "FIS", "noShadeDashed.png", 0xff00c01d, 0.75f, 1.25f, false, false, 0x80ff6b3d, false},
      {1, "MRT", "airspaceLine.png", 0xdcb3001b, 1.0f, 0.5f, true, false, 0x80ff6b3d, false},
      {1, "ATZ", "noShadeDashed.png", 0xff0010b2, 1.5f, 0.9f, false, true, 0x80b1cfff, false},
      {2, "TSA", "icaoRA.png", 0xffff003a, 2.0f, 2.0f, false, false, 0x80ff6b3d, true},
      {2, "NSA", "dashed.png", 0xffef00b6, 0.5f, 2.14f, false, false, 0x80ff6b3d, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style2D) + " " + c.airspaceClass);
    const ClassStyle& style = styleOf(c.airspaceClass, 1000, c.style2D);
    EXPECT_EQ(textureFileOf(style), c.texture);
    EXPECT_EQ(style.lineColor.color, c.colour);
    EXPECT_FLOAT_EQ(style.patternScale, c.pattern);
    EXPECT_FLOAT_EQ(style.lineWidth, c.width * s);
    EXPECT_EQ(style.plainStrip, c.plainStrip);
    EXPECT_EQ(style.fillGroundBased, c.fillGroundBased);
    EXPECT_EQ(style.fillColor.color, c.fill);
    EXPECT_EQ(style.sideFill, c.sideFill);
  }
}

TEST_F(AirspaceStylesTest, TheLightStylesDrawAlike) {
  for (const char* airspaceClass : {"A", "B", "C", "D", "CTR", "E", "RA", "WA", "AA", "FIS", "MRT", "TMZ", "Q"}) {
    SCOPED_TRACE(airspaceClass);
    // Copied, because the next call changes the style and the element. The floor of 1000 keeps B
    // and D away from the CTR entry, which takes over at the surface in the light styles.
    const ClassStyle light = styleOf(airspaceClass, 1000, 1);
    const ClassStyle overTiles = styleOf(airspaceClass, 1000, 2);
    EXPECT_EQ(light.lineTexture, overTiles.lineTexture);
    EXPECT_EQ(light.lineColor, overTiles.lineColor);
    EXPECT_EQ(light.lineWidth, overTiles.lineWidth);
    EXPECT_EQ(light.fillColor, overTiles.fillColor);
  }
}

TEST_F(AirspaceStylesTest, WhichEntryAnAirspaceTakes) {
  struct Case {
    int style2D;
    const char* airspaceClass;
    int32_t bottom;
    const char* name;
    const char* key;
  };
  // An absent floor counts as the surface. For RAS a last word TMZ in the name replaces the class,
  // while XYZ or NOTYPE leaves it. For F, CYR leads to RA and CYA or CYD to WA, which wins when
  // CYR and CYA both occur; CY or CYX leaves F. Q and the empty class have no entry and end at
  // Default.
  const Case cases[] = {
      {1, "D", 0, "", "CTR"},       {2, "B", AirspaceElement::NO_LIMIT, "", "CTR"},
      {1, "D", 1500, "", "D"},      {0, "D", 0, "", "D"},
      {1, "E", 0, "", "E"},         {0, "RAS", 0, "HAMBURG TMZ", "TMZ"},
      {0, "RAS", 0, "HAMBURG XYZ", "RAS"},  {0, "RAS", 0, "NOTYPE", "RAS"},
      {0, "F", 0, "CYR 512", "RA"}, {0, "F", 0, "AREA CYA10", "WA"},
      {0, "F", 0, "CYD", "WA"},     {0, "F", 0, "CYR CYA", "WA"},
      {0, "F", 0, "CY", "F"},       {0, "F", 0, "CYX", "F"},
      {0, "Q", 0, "", "Default"},   {0, "", 0, "", "Default"},
  };
  AirspaceRenderer::Style tables[IChartElementRenderer::STYLE_COUNT];
  irr::video::ITexture* const noTextures[AirspaceRenderer::TEXTURE_COUNT] = {};
  buildAirspaceStyles(tables, noTextures, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style2D) + " " + c.airspaceClass + " " + c.name);
    element = makeAirspace(c.airspaceClass, c.bottom, 5000, squareAround(CENTRE, 0.1), c.name);
    EXPECT_EQ(airspaceStyleKey(element, c.style2D, tables[c.style2D]), c.key);
    // The renderer draws with that entry.
    kit.setStyle2D(c.style2D);
    const ClassStyle chosen = *renderer.getStyle(&element);
    // The key itself serves as the class of a second airspace, with no name and a floor of 1000,
    // so no rule redirects it. Default is reached through Q, which has no entry.
    const ClassStyle& expected = styleOf(c.key == std::string("Default") ? "Q" : c.key, 1000, c.style2D);
    EXPECT_EQ(chosen.lineColor, expected.lineColor);
    EXPECT_EQ(chosen.lineTexture, expected.lineTexture);
    EXPECT_EQ(chosen.lineWidth, expected.lineWidth);
  }
}

TEST_F(AirspaceStylesTest, DrawingPriorities) {
  // Case matters: "a" gets 434 like the empty class, not the 433 of "A".
  const std::pair<const char*, int> cases[] = {{"A", 433}, {"B", 432}, {"TP", 407}, {"OTHER", 401}, {"Q", 444},
                                               {"ZZ", 435}, {"", 434}, {"a", 434}, {"MRT", 448}};
  for (const auto& [airspaceClass, priority] : cases) {
    EXPECT_EQ(renderer.getPriority(&(element = makeAirspace(airspaceClass, 0, 100, {}))), priority) << airspaceClass;
  }
}

TEST_F(AirspaceStylesTest, SelectPrioritiesByFloorLetterAndSize) {
  // A box of side km kilometres around the equator, where a degree is 111.19 km.
  const auto boxOf = [](double km) { return squareAround({0, 0}, km / 2 / 111.19494); };
  struct Case {
    const char* airspaceClass;
    int32_t bottom;
    double km;
    int priority;
  };
  // The sums are 400, plus 100 less one for each full 400 of floor, plus 100 for each letter
  // before K, plus 100000 less 1000 per kilometre. A floor of 1500 holds three full steps, which
  // leaves 97; D is four letters into the alphabet and seven before K, which gives 700.
  const Case cases[] = {
      {"A", 0, 0, 101500},                             // point-sized, from the surface, class A
      {"D", 1500, 10, 400 + 97 + 700 + 90000},         // 10 km: 100000 - 10000
      {"D", AirspaceElement::NO_LIMIT, 10, 400 + 100 + 700 + 90000},
      {"C", 50000, 150, 400 + 0 + 800 + 0},            // beyond 100 km no size term; floors clamp at 40000
      {"Z", -200, 0, 400 + 100 + 0 + 100000},          // letters beyond K count as K
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.airspaceClass);
    // Size 0 is passed as an empty outline, which must still yield the full size term of 100000.
    element = makeAirspace(c.airspaceClass, c.bottom, 60000, c.km > 0 ? boxOf(c.km) : std::vector<ChartPosition>{});
    EXPECT_EQ(airspaceSelectPriority(element), c.priority);
  }
  // Within one size step the floor and the letter decide.
  AirspaceElement low = makeAirspace("D", 0, 5000, boxOf(10));
  AirspaceElement high = makeAirspace("D", 4000, 5000, boxOf(10));
  AirspaceElement classC = makeAirspace("C", 4000, 5000, boxOf(10));
  // Equal boxes make the size terms cancel: 4000 / 400 leaves 10 for the floor, and C is one
  // letter before D, which leaves 100.
  EXPECT_EQ(renderer.getSelectPriority(&low) - renderer.getSelectPriority(&high), 10);
  EXPECT_EQ(renderer.getSelectPriority(&classC) - renderer.getSelectPriority(&high), 100);
}
