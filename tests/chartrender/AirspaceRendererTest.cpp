#include "AirspaceRenderer.h"
#include "ChartRenderTesting.h"
#include "IIrrelevantAirspaces.h"
#include "remarkExtensions.h"

#include <cmath>
#include <set>

namespace {

class Blacklist : public IIrrelevantAirspaces {
 public:
  bool isIrrelevantAirspace(const std::string& word) const override { return words.count(word) != 0; }
  std::set<std::string> words{"FIR", "TMZ", "D"};
};

class AirspaceRendererTest : public ChartRenderTest {
 protected:
  AirspaceRendererTest() : renderer(&context, render) {
    renderer.setIrrelevantAirspaces(&blacklist);
    map->airspacesBelow = 9999;
  }

  // Draws one pass with the element and returns the triangles drawn.
  irr::u32 drawn(AirspaceElement& element, int index = 7, bool selected = false) {
    return primitivesDrawnBy([&] { renderer.render2D(&element, map, index, false, selected); });
  }

  Blacklist blacklist;
  AirspaceRenderer renderer;
};

}  // namespace

// The record rule and the summary rule agree, except that only the record knows a regulated
// airspace's local type, and the summary knows only some class words and a rounded floor.
TEST_F(AirspaceRendererTest, WhichAirspacesTheMapShows) {
  struct Case {
    const char* name;
    AirspaceElement element;
    bool airspaces, irrelevant;
    double zoom;
    bool enabled, summary;
  };
  const auto square = squareAround(CENTRE, 0.1);
  const Case cases[] = {
      {"class E", makeAirspace("E", 1500, 5000, square), true, false, 1, true, true},
      {"airspaces off", makeAirspace("E", 1500, 5000, square), false, false, 1, false, false},
      {"pattern up close, whatever its floor", makeAirspace("TP", 20000, 21000, square), true, false, 0.3, true, true},
      {"pattern farther out", makeAirspace("TP", 0, 1000, square), true, false, 0.31, false, false},
      {"floor above the limit", makeAirspace("E", 12000, 15000, square), true, false, 1, false, false},
      {"floor just at the limit", makeAirspace("E", 9999, 15000, square), true, false, 1, true, true},
      {"floor not given", makeAirspace("E", AirspaceElement::NO_LIMIT, 2000, square), true, false, 1, true, true},
      {"blacklisted class", makeAirspace("FIR", 0, 20000, square), true, false, 1, false, false},
      {"blacklisted class, irrelevant shown", makeAirspace("FIR", 0, 20000, square), true, true, 1, true, true},
      // "D" has no word in the summary: only the record knows it is blacklisted.
      {"blacklisted class outside the summary's words", makeAirspace("D", 0, 2000, square), true, false, 1, false, true},
      {"blacklisted local type, irrelevant shown", makeAirspace("RAS", 0, 4500, square, "HAMBURG TMZ"), true, true, 1,
       false, true},
      {"other local type", makeAirspace("RAS", 0, 4500, square, "HAMBURG RMZ"), true, false, 1, true, true},
      {"no class", makeAirspace("", 0, 4500, square), true, false, 1, true, true},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    map->effectiveOptions.airspaces = c.airspaces;
    map->effectiveOptions.irrelevant = c.irrelevant;
    map->degAreaOverScreenArea = c.zoom;
    EXPECT_EQ(renderer.isEnabled2D(&c.element, map), c.enabled);
    EXPECT_EQ(renderer.isPotentiallyRenderable(3, map, summaryOf(c.element).data()), c.summary);
    renderer.OnPreRender2D();
    EXPECT_EQ(drawn(c.element) > 0, c.enabled);
  }
}

TEST_F(AirspaceRendererTest, BandAlignmentAndFill) {
  AirspaceRenderer::Style::ClassStyle fills, plain;
  fills.fillGroundBased = true;
  plain.fillGroundBased = false;
  struct Case {
    const char* name;
    bool excludes;
    int32_t bottom;
    const AirspaceRenderer::Style::ClassStyle* style;
    bool selected;
    float alignment;
    bool fill;
  };
  const Case cases[] = {
      {"from the surface, filled class", false, 0, &fills, false, 0.5f, true},
      {"floor not given counts as surface", false, AirspaceElement::NO_LIMIT, &fills, false, 0.5f, true},
      {"selected: never filled again", false, 0, &fills, true, 0.5f, false},
      {"with a floor", false, 1500, &fills, false, 0.0f, false},
      {"class without fill", false, 0, &plain, false, 0.0f, false},
      {"excluded region from the surface", true, 0, &fills, false, 1.0f, true},
      {"excluded region with a floor", true, 1500, &fills, false, 1.0f, false},
      {"excluded region of a class without fill", true, 0, &plain, false, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AirspaceElement element = makeAirspace("D", c.bottom, 2500, squareAround(CENTRE, 0.1));
    element.excludes = c.excludes;
    const AirspaceRenderer::BandPlacement band = AirspaceRenderer::placeBand(element, *c.style, c.selected);
    EXPECT_EQ(band.alignment, c.alignment);
    EXPECT_EQ(band.fill, c.fill);
  }
}

// A surface control zone's fill adds the two triangles of its square, but only when not zoomed in
// closer than 0.02 and only for airspaces smaller than 5e9 square metres.
TEST_F(AirspaceRendererTest, SurfaceAirspacesAreFilledAtMiddleZooms) {
  blacklist.words.clear();
  AirspaceElement zone = makeAirspace("CTR", 0, 2500, squareAround(CENTRE, 0.1));
  AirspaceElement large = makeAirspace("CTR", 0, 2500, squareAround(CENTRE, 0.5));
  ASSERT_GT(large.bbArea, 5e9);
  map->degAreaOverScreenArea = 0.05;
  const irr::u32 filled = drawn(zone, 1);
  const irr::u32 largeAtMiddle = drawn(large, 2);
  map->degAreaOverScreenArea = 0.02;
  renderer.OnPreRender2D();
  EXPECT_EQ(filled - drawn(zone, 1), 2u);
  EXPECT_EQ(largeAtMiddle, drawn(large, 2));
}

TEST_F(AirspaceRendererTest, DrawnOncePerPassAndAgainWhenSelected) {
  AirspaceElement element = makeAirspace("E", 1500, 5000, squareAround(CENTRE, 0.1));
  renderer.OnPreRender2D();
  const irr::u32 first = drawn(element);
  EXPECT_GT(first, 0u);
  EXPECT_EQ(drawn(element), 0u) << "the same element from another leaf of the area index";
  // The selected redraw adds the glow over the band, whatever the pass has drawn.
  EXPECT_EQ(drawn(element, 7, true), 2 * first);
  EXPECT_EQ(drawn(element), 0u);
  renderer.OnPreRender2D();
  EXPECT_EQ(drawn(element), first);
  // Off the panel nothing is drawn.
  AirspaceElement away = makeAirspace("E", 1500, 5000, squareAround({12, 50}, 0.1));
  EXPECT_EQ(drawn(away, 8), 0u);
}

TEST_F(AirspaceRendererTest, OneLabelPerTilePassWithTheRadioData) {
  AirspaceElement element = makeAirspace("E", 1500, 5000, squareAround(CENTRE, 0.1));
  element.remarks = addExtensionsToRemark("", {{"fr", "118.100"}, {"fn", "Tower"}});
  map->degAreaOverScreenArea = 1.99;
  renderer.OnPreRender2D();
  drawn(element);
  ASSERT_EQ(map->labels.size(), 1u);
  const RecordingMap2D::Label& label = map->labels[0];
  EXPECT_EQ(label.text, L"Tower:\n118.100");
  // Halfway between the middle of the box and the first vertex (its north-west corner).
  EXPECT_NEAR(label.anchor.longitude, 7.95, 1e-3);
  EXPECT_NEAR(label.anchor.latitude, 50.05, 1e-3);
  EXPECT_EQ(label.direction, 0);
  EXPECT_EQ(label.colour, irr::video::SColor(0xff000000));
  EXPECT_EQ(label.anchorWidth, 0);
  EXPECT_EQ(label.anchorHeight, 0);
  EXPECT_FALSE(label.hasBackground);
  EXPECT_FALSE(label.always);
  EXPECT_EQ(label.scale, 0.5f);
  EXPECT_EQ(label.borderScale, 1.0f);

  // Drawn into the next tile and selected: no second label until the tiles are drawn anew.
  renderer.OnPreRender2D();
  drawn(element);
  drawn(element, 7, true);
  EXPECT_EQ(map->labels.size(), 1u);
  map->startTilePass();
  renderer.OnPreRender2D();
  drawn(element);
  EXPECT_EQ(map->labels.size(), 2u);
  // Zoomed out to 2 no labels at all.
  map->startTilePass();
  renderer.OnPreRender2D();
  map->degAreaOverScreenArea = 2;
  drawn(element);
  EXPECT_EQ(map->labels.size(), 2u);
}
