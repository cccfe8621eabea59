/*
 * Checks which places the 2D map shows at a given zoom and set of options, and how their icons,
 * labels and list entries come out. A draw leaves its symbols and labels in the recording map,
 * where the tests read them, so the map is reset before the next draw is judged. Drawing, the
 * quick check on the summary and the pointer check must agree on whether a place is shown. The
 * wording of labels and the look per style are also checked directly, without drawing.
 */
#include "ChartRenderTesting.h"
#include "POIElement.h"
#include "POIRenderer.h"
#include "UnitConverter.h"

#include <cfloat>

namespace {

// The type comes in as a plain int so that a test can also pass a byte that no type has, such as
// 200. The elevation is in feet and is narrowed to 16 bits.
POIElement makePOI(int type, const std::string& name, int elevation = POIElement::UNKNOWN_ELEVATION) {
  POIElement p;
  p.position = {8, 50};
  p.type = static_cast<POIElement::POIType>(type);
  p.name = name;
  p.elevation = static_cast<int16_t>(elevation);
  return p;
}

class POIRendererTest : public ChartRenderTest {
 protected:
  // Symbols and labels pile up from draw to draw. Without clearing them, drawn() would report a
  // place left over from an earlier case.
  void reset(double zoom) {
    map->symbols.clear();
    map->labels.clear();
    map->startTilePass();
    map->degAreaOverScreenArea = zoom;
  }
  bool drawn(POIElement& poi, double zoom) {
    reset(zoom);
    renderer.render2D(&poi, map, 1, false, false);
    // Either one counts, because a peak at zoom 0.5 leaves a symbol but no label.
    return !map->symbols.empty() || !map->labels.empty();
  }
  POIRenderer renderer{&context};
};

}  // namespace

TEST_F(POIRendererTest, TypesByZoomAndOptions) {
  struct Case {
    const char* name;
    int type;
    double zoom;
    bool pois, cities, peaks;
    bool shown;
  };
  // A zoom limit still shows the place, so a state appears at 63 and not at 63.01. Regions and
  // counties stay away even at 1e-6. Towns need the cities option and peaks the peaks option,
  // while islands and lakes do without cities. With pois off even a country is gone. Type 200 has
  // no row in the table and must simply count as not shown.
  const Case cases[] = {
      {"country far out", POIElement::COUNTRY, 1e9, true, false, false, true},
      {"continent far out", POIElement::CONTINENT, 1e9, true, true, true, true},
      {"ocean far out", POIElement::OCEAN, 1e9, true, true, true, true},
      {"state at 63", POIElement::STATE, 63, true, true, true, true},
      {"state beyond 63", POIElement::STATE, 63.01, true, true, true, false},
      {"region close in", POIElement::REGION, 1e-6, true, true, true, false},
      {"county close in", POIElement::COUNTY, 1e-6, true, true, true, false},
      {"town without cities", POIElement::TOWN, 0.1, true, false, true, false},
      {"island without cities", POIElement::ISLAND, 0.1, true, false, true, true},
      {"lake without cities", POIElement::LAKE_1, 0.01, true, false, true, true},
      {"peak without peaks", POIElement::PEAK, 0.1, true, true, false, false},
      {"peak at 0.5", POIElement::PEAK, 0.5, true, true, true, true},
      {"nothing without pois", POIElement::COUNTRY, 1, false, true, true, false},
      {"unknown type", POIElement::NONE, 1e-6, true, true, true, false},
      {"a byte beyond the table", 200, 1e-6, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->effectiveOptions.pois = c.pois;
    map->effectiveOptions.cities = c.cities;
    map->effectiveOptions.peaks = c.peaks;
    POIElement poi = makePOI(c.type, "Alpha");
    EXPECT_EQ(drawn(poi, c.zoom), c.shown);
    EXPECT_EQ(renderer.isPotentiallyRenderable(1, map, summaryOf(poi).data()), c.shown);
    EXPECT_EQ(renderer.isMouseOver2D(map, &poi, 1, map->calcScreenCoordinates(8, 50, false)), c.shown);
  }
}

TEST_F(POIRendererTest, PeakIconFurtherOutThanItsLabel) {
  POIElement peak = makePOI(POIElement::PEAK, "Alpha", 4000);
  // At 0.5 a peak has its icon only, and by 0.095 the label has joined it.
  reset(0.5);
  renderer.render2D(&peak, map, 1, false, false);
  EXPECT_EQ(map->symbols.size(), 1u);
  EXPECT_TRUE(map->labels.empty());
  reset(0.095);
  renderer.render2D(&peak, map, 1, false, false);
  ASSERT_EQ(map->labels.size(), 1u);
  const RecordingMap2D::Label& label = map->labels[0];
  // The second line is the elevation in feet, as stored.
  EXPECT_EQ(label.text, L"Alpha\n4000");
  EXPECT_EQ(label.direction, 180);
  EXPECT_TRUE(label.always);
  EXPECT_FLOAT_EQ(label.scale, 0.4f);
  EXPECT_FALSE(label.hasBackground);
  EXPECT_FALSE(label.drawBackground);
  EXPECT_TRUE(label.centreLines);
  EXPECT_FLOAT_EQ(label.borderScale, 0.5f);
  // The anchor is as wide as the drawn icon: 56 pixels of symbol size times the icon's scale of
  // 0.28 gives 15.68.
  EXPECT_NEAR(label.anchorWidth, 56 * 0.28, 1e-5);
  EXPECT_EQ(label.colour.color, 0xff4c3f20u);
  EXPECT_FLOAT_EQ(map->symbols.back().scale, 0.28f);
  EXPECT_EQ(map->symbols.back().tint.color, 0xff4c3f20u);
  // The icon was tinted, so the drawer's colour must be white again for whatever is drawn next.
  EXPECT_EQ(drawer->getColor(0).color, 0xffffffffu);
  // Unknown, the elevation leaves one line; the label of a place carries 0.
  POIElement unknown = makePOI(POIElement::PEAK, "Alpha");
  POIElement town = makePOI(POIElement::TOWN, "Beta");
  reset(0.05);
  renderer.render2D(&unknown, map, 2, false, false);
  renderer.render2D(&town, map, 3, false, false);
  ASSERT_EQ(map->labels.size(), 2u);
  EXPECT_EQ(map->labels[0].text, L"Alpha");
  // The border scale of 0.5 goes with an elevation line, so a peak of unknown elevation has 0 like
  // the town.
  EXPECT_FLOAT_EQ(map->labels[0].borderScale, 0);
  EXPECT_FLOAT_EQ(map->labels[1].borderScale, 0);
  // Selected: no label, and no halo.
  reset(0.05);
  EXPECT_EQ(primitivesDrawnBy([&] { renderer.render2D(&town, map, 3, false, true); }), 0u);
  // Selecting the place drops the label but keeps its symbol.
  EXPECT_EQ(map->symbols.size(), 1u);
  EXPECT_TRUE(map->labels.empty());
}

TEST_F(POIRendererTest, LongNamesAreBrokenOrCut) {
  struct Case {
    const wchar_t* name;
    const wchar_t* label;
  };
  // Names of up to 13 characters stay whole. In longer ones a space, hyphen or underscore is
  // replaced by the line break. A name without one may have 20 characters, and 21 are cut to 18
  // and two dots. With a break the limit is 30: in the last case 28 characters, the break among
  // them, and two dots.
  const Case cases[] = {
      {L"Thirteen char", L"Thirteen char"},
      {L"Fourteen char X", L"Fourteen char\nX"},
      {L"ABCDEFGHIJKLM N", L"ABCDEFGHIJKLM\nN"},
      // Hyphens at 5 and 10: positions 13, 12, 14, 11, 15 hold none, 10 does.
      {L"ABCDE-GHIJ-LMNOPQ", L"ABCDE-GHIJ\nLMNOPQ"},
      {L"ABCDEFGHIJKLMNOPQRST", L"ABCDEFGHIJKLMNOPQRST"},
      {L"ABCDEFGHIJKLMNOPQRSTU", L"ABCDEFGHIJKLMNOPQR.."},
      {L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", L"ABCDEFGHIJKLMNOPQR.."},
      {L"A_CDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn", L"A\nCDEFGHIJKLMNOPQRSTUVWXYZab.."},
  };
  for (const Case& c : cases) {
    // The flag starts as the opposite of what is expected, so the test fails if labelText does not
    // write it. A town gets no elevation line even with 500 given.
    bool withElevation = true;
    EXPECT_EQ(POIRenderer::labelText(c.name, POIElement::TOWN, 500, nullptr, withElevation), c.label);
    EXPECT_FALSE(withElevation);
  }
  units::UnitConverter metric(false);
  bool withElevation = false;
  // 4203 ft are 1281.07 m, so the converter turns the second line into 1281.
  EXPECT_EQ(POIRenderer::labelText(L"Vesuvio", POIElement::VOLCANO, 4203, &metric, withElevation), L"Vesuvio\n1281");
  EXPECT_TRUE(withElevation);
}

TEST_F(POIRendererTest, SelectionLabels) {
  units::UnitConverter aviation(true);
  POIElement peak = makePOI(POIElement::PEAK, "Alpha", 4000);
  EXPECT_EQ(renderer.getSelectionListLabel(&peak, &aviation), "Peak: Alpha\n(4000ft)");
  // 1296 ft are 395.02 m, shown as 395. The type LAKE_400 is listed simply as a lake.
  POIElement lake = makePOI(POIElement::LAKE_400, "Bodensee", 1296);
  units::UnitConverter metric(false);
  EXPECT_EQ(renderer.getSelectionListLabel(&lake, &metric), "Lake: Bodensee\n(395m)");
  // Without a name the type stands alone, and without a known type the name does. In neither case
  // is a colon left over, and an unknown elevation adds no second line.
  POIElement unnamed = makePOI(POIElement::CITY, "");
  EXPECT_EQ(renderer.getSelectionListLabel(&unnamed, &aviation), "City");
  POIElement unknown = makePOI(POIElement::NONE, "Gamma");
  EXPECT_EQ(renderer.getSelectionListLabel(&unknown, &aviation), "Gamma");
  POIElement beyond = makePOI(200, "Delta");
  EXPECT_EQ(renderer.getSelectionListLabel(&beyond, &aviation), "Delta");
  EXPECT_EQ(renderer.getPriority(&peak), 250);
  EXPECT_EQ(renderer.getSelectPriority(&peak), 0);
}

TEST_F(POIRendererTest, LooksPerStyle) {
  struct Case {
    int style, type;
    const char* icon;
    irr::u32 iconColour, labelColour;
  };
  // Icon and label are coloured separately: in style 1 a city has an untinted white icon and a
  // black label. Style 2 uses the same picture with an alpha of 0xc4, so the map shows through.
  const Case cases[] = {
      {0, POIElement::CITY, "poi.png", 0xffd6d6d6, 0xffd6d6d6},
      {1, POIElement::CITY, "icaoPOI.png", 0xffffffff, 0xff000000},
      {2, POIElement::CITY, "icaoPOI.png", 0xc4ffffff, 0xff000000},
      {2, POIElement::PROVINCE, "icaoPOI.png", 0xc4ffffff, 0xff000000},
      {2, POIElement::ISLAND, "(none)", 0xff000000, 0xff000000},
      {0, POIElement::SEA, "(none)", 0xff5ca8ff, 0xff5ca8ff},
      {1, POIElement::SEA, "(none)", 0xff1ba7cd, 0xff1ba7cd},
      {1, POIElement::VOLCANO, "peak.png", 0xffae1613, 0xffae1613},
  };
  for (const Case& c : cases) {
    const POIRenderer::Entry& entry = renderer.getEntry(c.style, c.type);
    // Seas and islands have no icon, which textureName reports as "(none)".
    EXPECT_EQ(textureName(entry.icon), c.icon) << c.style << " " << c.type;
    EXPECT_EQ(entry.iconColor.color, c.iconColour) << c.style << " " << c.type;
    EXPECT_EQ(entry.labelColor.color, c.labelColour) << c.style << " " << c.type;
  }
  // With DBL_MAX as its limit no zoom is too far out for a country, which is why it still shows at
  // 1e9.
  EXPECT_EQ(POIRenderer::poiDAOSA[POIElement::COUNTRY], DBL_MAX);
  EXPECT_EQ(POIRenderer::poiDAOSA[POIElement::HAMLET], 0.0038);
  EXPECT_STREQ(POIRenderer::type2label[POIElement::MUNICIPALITY], "Municipality");
}

TEST_F(POIRendererTest, PointerAndSketch) {
  map->degAreaOverScreenArea = 0.01;
  POIElement town = makePOI(POIElement::TOWN, "Beta");
  const irr::core::vector2d<int> p = map->calcScreenCoordinates(8, 50, false);
  // 0.4 symbol sizes: 22.4 pixels.
  EXPECT_TRUE(renderer.isMouseOver2D(map, &town, 1, p + irr::core::vector2d<int>(22, -22)));
  // The area is a square: the corner at (22, -22) hits although it is about 31 pixels away, while
  // 23 straight to the side misses.
  EXPECT_FALSE(renderer.isMouseOver2D(map, &town, 1, p + irr::core::vector2d<int>(23, 0)));
  POIElement beyond = makePOI(200, "Delta");
  // The sketch has to draw something for type 200 as well, although the map does not show such a
  // place.
  for (POIElement* poi : {&town, &beyond}) {
    float scale = 0;
    EXPECT_EQ(primitivesDrawnBy([&] { scale = renderer.renderSketch(poi, irr::core::rect<int>(0, 0, 50, 50)); }), 2u);
    EXPECT_EQ(scale, 1.0f);
  }
  EXPECT_EQ(drawer->getColor(0).color, 0xffffffffu);
}
