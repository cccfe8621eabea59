/*
 * Checks when an airway segment is shown, how its line, glow and arrow are drawn, when the pointer
 * hits it and how its sketch is scaled. The drawing tests use a map that records the lines it is
 * asked for, and read widths, colours and order from that list. The renderer remembers which
 * indices it has drawn until OnPreRender2D starts a new pass, and the tests depend on that when
 * they draw an index again.
 */
#include "AirwayRenderer.h"
#include "ChartRenderTesting.h"
#include "mathUtils.h"

#include <cmath>

namespace {

class AirwayRendererTest : public ChartRenderTest {
 protected:
  // Turns on the airways and both layers, so a test that says nothing about options starts with
  // visible segments.
  AirwayRendererTest() : renderer(&context) {
    map->effectiveOptions.airways = true;
    map->effectiveOptions.lowIFR = true;
    map->effectiveOptions.highIFR = true;
  }
  irr::core::vector2d<int> pixelOf(ChartPosition p) { return map->calcScreenCoordinates(p.longitude, p.latitude, false); }

  AirwayRenderer renderer;
  AirwayElement lowAndHigh = makeAirway("UL9", {7.8, 50}, {8.2, 50.1}, true, true);
};

}  // namespace

TEST_F(AirwayRendererTest, ShownForTheLayersTheMapShows) {
  struct Case {
    const char* name;
    bool low, high;  // the segment's usage
    bool lowIFR, highIFR, airways;
    double zoom;
    bool shown;
  };
  // The zoom limit is inclusive: 30 is shown, 30.01 is not. The low segment stays hidden while the
  // high layer alone is on.
  const Case cases[] = {
      {"low segment, low layer", true, false, true, false, true, 30, true},
      {"low segment, only the high layer", true, false, false, true, true, 1, false},
      {"high segment, high layer", false, true, false, true, true, 1, true},
      {"both layers off", true, true, false, false, true, 1, false},
      {"airways off", true, true, true, true, false, 1, false},
      {"zoomed out beyond 30", true, true, true, true, true, 30.01, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->effectiveOptions.lowIFR = c.lowIFR;
    map->effectiveOptions.highIFR = c.highIFR;
    map->effectiveOptions.airways = c.airways;
    map->degAreaOverScreenArea = c.zoom;
    AirwayElement airway = makeAirway("V4", {7.9, 50}, {8.1, 50}, c.low, c.high);
    // This decides from the summary, without the element, and has to agree with the drawing and
    // the pointer test below. Otherwise a segment could be left out that would be drawn, or be hit
    // while invisible.
    EXPECT_EQ(renderer.isPotentiallyRenderable(1, map, summaryOf(airway).data()), c.shown);
    map->lines.clear();
    // Without a new pass index 1 would count as drawn from an earlier round, and later cases would
    // record no line.
    renderer.OnPreRender2D();
    renderer.render2D(&airway, map, 1, false, false);
    EXPECT_EQ(map->lines.size(), c.shown ? 1u : 0u);
    EXPECT_EQ(renderer.isMouseOver2D(map, &airway, 1, pixelOf(CENTRE)), c.shown);
  }
}

TEST_F(AirwayRendererTest, DesignatorColours) {
  // Q and T share a colour. The empty designator falls back to the grey, so the lookup must not
  // count on a first character.
  const std::pair<const char*, irr::u32> cases[] = {{"Q10", 0xff3c96e1}, {"T161", 0xff3c96e1}, {"I21", 0xffcdaa78},
                                                    {"UL9", 0xff606060}, {"V4", 0xff606060},  {"", 0xff606060}};
  for (const auto& [name, colour] : cases) EXPECT_EQ(AirwayRenderer::designatorColor(name).color, colour) << name;
}

// The line is 9 pixels wide on a 1920 pixels wide screen, centred on the segment; the selected
// segment lies on a glow four lines wide and is drawn again after the pass drew it.
TEST_F(AirwayRendererTest, LineGlowAndArrow) {
  AirwayElement oneWay = makeAirway("T161", {7.8, 50}, {8.2, 50.1}, true, false, true);
  map->setTileView(512, 7.7, 50.3, 0.001, 0.001);
  renderer.OnPreRender2D();
  renderer.render2D(&oneWay, map, 5, true, false);
  // Index 5 is already drawn in this pass, so this call adds no line.
  renderer.render2D(&oneWay, map, 5, false, false);
  ASSERT_EQ(map->lines.size(), 1u);
  const RecordingMap2D::Line& line = map->lines[0];
  EXPECT_EQ(line.width, 9);
  EXPECT_EQ(line.colour.color, 0xff3c96e1u);
  EXPECT_EQ(line.bandCentre, 0.5f);
  EXPECT_TRUE(line.tile);
  EXPECT_TRUE(line.arrow);
  const irr::core::vector2df start = map->calcScreenCoordinatesf32(7.8, 50, true);
  EXPECT_EQ(line.line.start, start);
  EXPECT_STREQ(line.texture->getName().getPath().c_str(), (sourceDir() + "/media/airway.png").c_str());

  renderer.render2D(&oneWay, map, 5, false, true);
  // Selection draws index 5 again with two lines, the glow first so that the line covers it. Its
  // width is 4 * 9 = 36.
  ASSERT_EQ(map->lines.size(), 3u);
  EXPECT_EQ(map->lines[1].width, 36);
  EXPECT_EQ(map->lines[1].colour.color, 0xffffffffu);
  EXPECT_FALSE(map->lines[1].arrow);
  EXPECT_STREQ(map->lines[1].texture->getName().getPath().c_str(), (sourceDir() + "/media/glow.png").c_str());
  EXPECT_EQ(map->lines[2].width, 9);
  EXPECT_FALSE(map->lines[2].tile);

  renderer.render2D(&lowAndHigh, map, 6, false, false);
  EXPECT_FALSE(map->lines.back().arrow);
}

TEST_F(AirwayRendererTest, PointerNearTheSegment) {
  const irr::core::vector2d<int> onIt = pixelOf({8.0, 50.05});
  EXPECT_TRUE(renderer.isMouseOver2D(map, &lowAndHigh, 1, onIt));
  // The limit lies between 28 and 40 pixels, measured straight down from the middle of the
  // segment.
  EXPECT_TRUE(renderer.isMouseOver2D(map, &lowAndHigh, 1, onIt + irr::core::vector2d<int>(0, 28)));
  EXPECT_FALSE(renderer.isMouseOver2D(map, &lowAndHigh, 1, onIt + irr::core::vector2d<int>(0, 40)));
}

TEST_F(AirwayRendererTest, TitlesAndPriorities) {
  std::wstring title, subtitle;
  renderer.getTitles(title, subtitle, &lowAndHigh, nullptr);
  EXPECT_EQ(title, L"UL9");
  EXPECT_EQ(subtitle, L"Airway");
  EXPECT_EQ(renderer.getPriority(&lowAndHigh), 400);
  EXPECT_EQ(renderer.getSelectPriority(&lowAndHigh), 102110);
  EXPECT_TRUE(renderer.getSelectionListDetails(&lowAndHigh, nullptr, true).empty());
}

// The sketch's line is as long as the smaller half of the area (at most a fifth of the screen's
// smaller side), so its scale is that line's pixels per metre of the segment.
TEST_F(AirwayRendererTest, SketchScale) {
  AirwayElement north = makeAirway("A1", {8, 50}, {8, 51}, true, false);
  // Half of 200 is 100. For 3000 x 2000 half would be 1000, but a fifth of the screen's 1080 caps
  // it at 216.
  EXPECT_EQ(renderer.sketchHalfLength(irr::core::rect<int>(0, 0, 300, 200)), 100);
  EXPECT_EQ(renderer.sketchHalfLength(irr::core::rect<int>(0, 0, 3000, 2000)), 216);
  float scale = 0;
  const irr::u32 triangles =
      primitivesDrawnBy([&] { scale = renderer.renderSketch(&north, irr::core::rect<int>(0, 0, 300, 200)); });
  EXPECT_GT(triangles, 0u);
  // Two halves of 100 pixels make 200 for one degree of latitude, about 111 km, so the scale is
  // near 0.0018.
  EXPECT_NEAR(scale, 200 / calcDistance2({8, 50}, {8, 51}), 1e-9);
  // A one-way segment adds its arrow.
  north.SD = true;
  EXPECT_EQ(primitivesDrawnBy([&] { renderer.renderSketch(&north, irr::core::rect<int>(0, 0, 300, 200)); }),
            triangles + 2);
}

// An airway of zero length (an edit form's defaults are all 0) still gives a finite scale.
TEST_F(AirwayRendererTest, AZeroLengthSegmentHasAFiniteSketchScale) {
  AirwayElement point = makeAirway("", {0, 0}, {0, 0}, true, false);
  const float scale = renderer.renderSketch(&point, irr::core::rect<int>(0, 0, 300, 200));
  // Dividing pixels by a distance of 0 would give infinity; isfinite rejects that and NaN as well.
  EXPECT_TRUE(std::isfinite(scale));
  EXPECT_GT(scale, 0);
}
