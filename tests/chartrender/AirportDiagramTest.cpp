/*
 * Checks the geometry and colours that an AirportDiagram works out for an airport, mostly without
 * drawing anything. Each test builds an airport, passes it through the fixture with a fixed area,
 * screen size and text measure, and reads back the parts, labels and arrows. An airport takes one
 * of two forms, a symbol without a scale or a sketch of its runways, and the first test holds the
 * renderer to the same choice. Expected pixels follow from the area's centre at (300, 300) and a
 * base size of 108.
 */
#include "AirportDiagram.h"
#include "AirportRenderer.h"
#include "AirportSymbolTextures.h"
#include "ChartRenderTesting.h"
#include "mathUtils.h"

#include <cmath>

namespace {

using Point = irr::core::vector2d<int>;
using Box = irr::core::rect<int>;

// Eight pixels per character, fourteen high.
irr::core::dimension2du measure(const std::wstring& text) {
  return irr::core::dimension2du(static_cast<irr::u32>(8 * text.size()), 14);
}

class AirportDiagramTest : public ChartRenderTest {
 protected:
  // The screen size sets the upper limit of the base size: a tenth of the smaller side, 1080, is
  // 108. The text measure is the fixed one above, so box sizes do not depend on a font.
  AirportDiagram diagramOf(const AirportElement& airport, int skinMode = 0) {
    return AirportDiagram(airport, area, {1920, 1080}, skinMode, textures, nullptr, measure);
  }

  const Box area{100, 100, 500, 500};
  AirportSymbolTextures textures{&context};
};

// Runs from west to east along latitude 50, with longitude 8 in its middle, so end 0 is the
// western one and both ends lie at the same height on the screen.
Runway crossing(int surface = Runway::SOLID) {
  return placeRunway(makeRunway(surface, 90, 4700, "09", "27"), {7.99, 50}, {8.01, 50});
}

}  // namespace

TEST_F(AirportDiagramTest, AirportsWithoutARealRunwayShowTheirSymbol) {
  struct Case {
    const char* name;
    std::vector<Runway> runways;
    bool symbol;
  };
  // A single runway has to be longer than 150 ft to count, so 150 and 151 mark the border. Two
  // runways give a sketch even when both are shorter.
  const Case cases[] = {
      {"no runway", {}, true},
      {"one of 150 ft", {makeRunway(Runway::GRASS, 90, 150)}, true},
      {"one of 0 ft", {makeRunway(Runway::GRASS, 90, 0)}, true},
      {"one of 151 ft", {makeRunway(Runway::GRASS, 90, 151)}, false},
      {"two short ones", {makeRunway(Runway::GRASS, 90, 100), makeRunway(Runway::GRASS, 0, 100)}, false},
  };
  AirportRenderer renderer(&context, render);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto airport = makeAirport("EDXX", "TEST", CENTRE, c.runways);
    const AirportDiagram diagram = diagramOf(*airport);
    EXPECT_EQ(diagram.isSymbolForm(), c.symbol);
    // The symbol has no scale, and NaN says so. The renderer returns NaN for the same airports, so
    // a caller can tell the two forms apart by it.
    EXPECT_EQ(std::isnan(diagram.getScale()), c.symbol);
    EXPECT_EQ(std::isnan(renderer.renderSketch(airport.get(), area)), c.symbol);
  }
  // The symbol: the soft surface, the marks at half size; a tenth of the screen's smaller side
  // at most.
  auto heliport = makeAirport("", "", CENTRE);
  heliport->heliport = heliport->privateUse = heliport->closed = true;
  heliport->towered = true;
  const AirportDiagram symbol = diagramOf(*heliport);
  // The surface comes first and the closed mark last, with the two other marks between them.
  ASSERT_EQ(symbol.getParts().size(), 4u);
  EXPECT_EQ(textureName(symbol.getParts()[0].texture), "softSurfaceTowered.png");
  EXPECT_EQ(symbol.getParts()[0].size, irr::core::dimension2d<int>(108, 108));
  EXPECT_EQ(symbol.getParts()[0].at, Point(300, 300));
  // A mark is 54 wide, half of 108, and its centre lies half its own width, 27, to the left of the
  // middle.
  EXPECT_EQ(symbol.getParts()[1].at, Point(300 - 27, 300));
  EXPECT_EQ(symbol.getParts()[1].size, irr::core::dimension2d<int>(54, 54));
  EXPECT_EQ(textureName(symbol.getParts()[3].texture), "closedLabel.png");
}

TEST_F(AirportDiagramTest, RunwaysUnderlaidWhenLightedAndColouredBySurface) {
  Runway lighted = crossing();
  lighted.lights = true;
  auto airport = makeAirport("EDXX", "TEST", CENTRE,
                             {lighted, placeRunway(makeRunway(77, 0, 4000), {8, 49.995}, {8, 50.005})});
  const AirportDiagram diagram = diagramOf(*airport);
  const SymbolParts& parts = diagram.getParts();
  // The lighted runway gives two parts, the yellow underlay and then the runway itself; the
  // unlighted one gives a single part.
  ASSERT_EQ(parts.size(), 3u);
  // base = min(0.7 x 400, 0.7 x 400, 108) = 108.
  EXPECT_EQ(parts[0].colour.color, 0xffffff00u);
  EXPECT_EQ(parts[0].width, 36);
  EXPECT_EQ(parts[1].colour.color, 0xff000000u);
  EXPECT_EQ(parts[1].width, 21);
  // A surface byte outside the table is drawn as unknown.
  EXPECT_EQ(parts[2].colour.color, 0xff784600u);
  // North up, scaled to fit: end 0 of the first runway west of the centre.
  const float f = airport->getSketch()->calculatePositionFactor(area);
  EXPECT_EQ(diagram.getScale(), f);
  const double west = airport->getSketch()->getRunwaySketch(0)->threshold0.X;
  // The offset is cut to a whole number before the centre is added. It is negative, so it is
  // rounded towards the centre: -120.7 would give 180, not 179.
  EXPECT_EQ(parts[1].at, Point(300 + static_cast<int>(west * f), 300));
  EXPECT_EQ(diagram.getNorth().at, Point(300, 300));
  EXPECT_EQ(diagram.getNorth().size, irr::core::dimension2d<int>(68, 68));
}

TEST_F(AirportDiagramTest, DesignatorBoxesTellHowWellTheEndIsKnown) {
  struct Case {
    const char* name;
    int airportAccuracy, runwayAccuracy;
    bool end1Known;
    int skinMode;
    irr::u32 end0, end1;
  };
  // Green needs an accuracy of at least 2 from both the airport and the runway; a runway's 5 does
  // not make up for an airport's 1. An unknown end 1 turns only its own box red. Skin mode 2
  // changes the shades but not the rule.
  const Case cases[] = {
      {"good airport and runway", 2, 2, true, 0, 0xff58ff58, 0xff58ff58},
      {"good airport, runway of low accuracy", 2, 1, true, 0, 0xffffff21, 0xffffff21},
      {"airport of medium accuracy", 1, 5, true, 0, 0xffffff21, 0xffffff21},
      {"end 1 unknown", 3, 3, false, 0, 0xff58ff58, 0xffff5858},
      {"Modern Dark", 3, 3, false, 2, 0xff3b7b56, 0xffcb3f57},
      {"Modern Dark, low accuracy", 0, 3, true, 2, 0xffdcb652, 0xffdcb652},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runway r = crossing();
    r.accuracy = c.runwayAccuracy;
    r.threshold1Known = c.end1Known;
    auto airport = makeAirport("EDXX", "TEST", CENTRE, {r});
    airport->accuracy = c.airportAccuracy;
    const AirportDiagram diagram = diagramOf(*airport, c.skinMode);
    ASSERT_EQ(diagram.getLabels().size(), 2u);
    EXPECT_EQ(diagram.getLabels()[0].boxColour.color, c.end0);
    EXPECT_EQ(diagram.getLabels()[1].boxColour.color, c.end1);
  }
}

// What is measured is what is drawn: a designator is decoded from UTF-8 once, so its box fits
// the characters drawn in it.
TEST_F(AirportDiagramTest, DesignatorsAreDecodedOnceForMeasureAndDrawing) {
  Runway r = crossing();
  // Three bytes but two characters, so the box has to be 16 pixels wide; measuring bytes would
  // give 24.
  r.name0 = "1\xc3\x84";
  r.name1 = "";
  auto airport = makeAirport("EDXX", "TEST", CENTRE, {r});
  const AirportDiagram diagram = diagramOf(*airport);
  ASSERT_EQ(diagram.getLabels().size(), 2u);
  const AirportDiagram::Label& label = diagram.getLabels()[0];
  EXPECT_EQ(label.text, L"1\u00c4");
  EXPECT_EQ(label.box.getWidth(), static_cast<int>(measure(label.text).Width));
  // The empty name is not shown as an empty box: end 1 is still labelled 27, which fits a runway
  // with heading 90 at its other end.
  EXPECT_EQ(diagram.getLabels()[1].text, L"27");
  EXPECT_EQ(label.box.getCenter(), diagram.getParts()[0].at);
}

TEST_F(AirportDiagramTest, TrafficPatternArrowsAtTheOtherEnd) {
  struct Case {
    const char* name;
    int tp0, tp1;
    size_t arrows;
  };
  Runway r = crossing();
  const double bearing = calcBearing2(r.threshold0, r.threshold1);
  // The values 0 and 1 each give an arrow, while 2 and -1 give none.
  for (const Case& c : {Case{"end 0's pattern only", 0, 2, 1}, Case{"both", 1, 0, 2}, Case{"none", 2, -1, 0}}) {
    SCOPED_TRACE(c.name);
    r.trafficPattern0 = c.tp0;
    r.trafficPattern1 = c.tp1;
    auto airport = makeAirport("EDXX", "TEST", CENTRE, {r});
    const AirportDiagram diagram = diagramOf(*airport);
    ASSERT_EQ(diagram.getArrows().size(), c.arrows);
    const Point a = diagram.getParts()[0].at, b = diagram.getParts()[0].end;
    for (const AirportDiagram::Arrow& arrow : diagram.getArrows()) {
      EXPECT_EQ(arrow.side, 54);
      // An arrow is placed at the opposite end of the runway: the one for end 0 sits at the
      // runway's end point, the one for end 1 at its start.
      const bool ofEnd0 = arrow.at == b;
      const int side = ofEnd0 ? c.tp0 : c.tp1;
      EXPECT_EQ(arrow.at, ofEnd0 ? b : a);
      // The bearing is close to 90 here, so the arrow of end 0 is turned by about 270 degrees and
      // that of end 1 by about 90.
      EXPECT_NEAR(arrow.rotation, ofEnd0 ? 360 - bearing : 180 - bearing, 1e-3);
      EXPECT_EQ(arrow.mirrored, side == 1);
      // Mirroring moves the pivot to the other side of the picture: 1 - 0.109375 is 0.890625.
      EXPECT_EQ(arrow.pivot.X, side == 1 ? 0.890625f : 0.109375f);
      EXPECT_EQ(arrow.pivot.Y, 1.0f);
    }
  }
}

TEST_F(AirportDiagramTest, OverlappingDesignatorsArePushedApart) {
  // Two parallel runways 30 m apart: their designators lie on top of each other.
  auto airport = makeAirport("EDXX", "TEST", CENTRE,
                             {placeRunway(makeRunway(Runway::SOLID, 90, 4700, "09L", "27R"), {7.99, 50.00014},
                                          {8.01, 50.00014}),
                              placeRunway(makeRunway(Runway::SOLID, 90, 4700, "09R", "27L"), {7.99, 49.99986},
                                          {8.01, 49.99986})});
  const AirportDiagram diagram = diagramOf(*airport);
  const auto& labels = diagram.getLabels();
  ASSERT_EQ(labels.size(), 4u);
  // Neither runway is lighted, so there are no underlays and the first two parts are the two
  // runways.
  const Point start0 = diagram.getParts()[0].at, start1 = diagram.getParts()[1].at;
  // Makes sure the case is a real one: starts less than a text height of 14 apart would leave the
  // boxes overlapping.
  ASSERT_LT(std::abs(start0.Y - start1.Y), 14);
  EXPECT_GT(std::abs(labels[0].box.getCenter().Y - labels[2].box.getCenter().Y), std::abs(start0.Y - start1.Y));
  // Labels come in pairs for each runway, so 0 and 2 are the western ends. The limit of 13 allows
  // one pixel less than the full height.
  EXPECT_GE(std::abs(labels[0].box.getCenter().Y - labels[2].box.getCenter().Y), 13);
  // Pushing moves the boxes without shrinking them: three characters of 8 pixels still make 24.
  EXPECT_EQ(labels[0].box.getWidth(), 24);
  EXPECT_EQ(labels[0].box.getHeight(), 14);
}
