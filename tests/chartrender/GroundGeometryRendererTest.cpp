#include "ChartRenderTesting.h"
#include "GroundGeometryRenderer.h"

#include <ITexture.h>

namespace {

constexpr int LINE = GroundGeometryElement::LINE;
constexpr int AREA = GroundGeometryElement::SURFACE;

class GroundGeometryRendererTest : public ChartRenderTest {
 protected:
  GroundGeometryRendererTest() : renderer(&context, render) {}

  // Drawn at this zoom measure, judged with the element's box on the panel.
  bool visible(GroundGeometryElement& element, double zoom) {
    map->degAreaOverScreenArea = zoom;
    const irr::core::vector2df nw = map->calcScreenCoordinatesf32(element.bbNorthWest.longitude,
                                                                  element.bbNorthWest.latitude, false);
    const irr::core::vector2df se = map->calcScreenCoordinatesf32(element.bbSouthEast.longitude,
                                                                  element.bbSouthEast.latitude, false);
    return renderer.isVisible2D(&element, map, (se.X - nw.X) * (se.Y - nw.Y));
  }
  bool summaryPasses(GroundGeometryElement& element, double zoom) {
    map->degAreaOverScreenArea = zoom;
    return renderer.isPotentiallyRenderable(1, map, summaryOf(element).data());
  }
  irr::u32 drawn(GroundGeometryElement& element, bool selected = false) {
    renderer.OnPreRender2D();
    return primitivesDrawnBy([&] { renderer.render2D(&element, map, 1, false, selected); });
  }
  std::string textureFile(irr::video::ITexture* texture) {
    const std::string path = texture ? texture->getName().getPath().c_str() : "";
    return path.substr(path.rfind('/') + 1);
  }
  irr::core::vector2d<int> pixelOf(ChartPosition p) { return map->calcScreenCoordinates(p.longitude, p.latitude, false); }

  GroundGeometryRenderer renderer;
  // A line across the middle of the panel, one from corner to corner of a box of about 40 x 60
  // pixels (water needs a box on the screen), and a square of about 50 x 70 pixels.
  const std::vector<ChartPosition> line{{7.95, 50}, {8.05, 50}};
  const std::vector<ChartPosition> diagonal{{7.95, 49.95}, {8.05, 50.05}};
  const std::vector<ChartPosition> square = squareAround(CENTRE, 0.06);
};

}  // namespace

TEST_F(GroundGeometryRendererTest, TheMapsOptionsChooseTheKinds) {
  struct Case {
    const char* name;
    int type;
    bool taxiways, highways, countryborders;
    bool shown;
  };
  const Case cases[] = {
      {"taxiway", 1, true, true, true, true},
      {"taxiway, taxiways off", 1, false, true, true, false},
      {"hangar, taxiways off", 8, false, true, true, false},
      {"runway, taxiways off", 19, false, true, true, false},
      {"kind 20 needs no option", 20, false, false, false, true},
      {"border and highway, only highways", 15, true, true, false, true},
      {"border and highway, only borders", 15, true, false, true, true},
      {"border and highway, neither", 15, true, false, false, false},
      {"border alone, borders off", 14, true, true, false, false},
      {"no such kind", 21, true, true, true, false},
      {"negative kind", -1, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->effectiveOptions.taxiways = c.taxiways;
    map->effectiveOptions.highways = c.highways;
    map->effectiveOptions.countryborders = c.countryborders;
    GroundGeometryElement element = makeGroundGeometry(c.type, LINE, line, 10);
    EXPECT_EQ(visible(element, 0.01), c.shown);
    if (c.type >= 0) {
      EXPECT_EQ(summaryPasses(element, 0.01), c.shown);
    }
    EXPECT_EQ(drawn(element) > 0, c.shown);
  }
}

TEST_F(GroundGeometryRendererTest, ZoomLimitsByKind) {
  struct Case {
    const char* name;
    int type, geotype;
    uint16_t width;
    double zoom;
    bool shown;
  };
  const Case cases[] = {
      {"apron up to 0.085", 4, LINE, 10, 0.085, true},         {"apron beyond", 4, LINE, 10, 0.086, false},
      {"highway up to 4.21", 9, LINE, 10, 4.21, true},         {"highway beyond", 9, LINE, 10, 4.22, false},
      {"railway up to 0.44", 10, LINE, 10, 0.44, true},        {"railway beyond", 10, LINE, 10, 0.45, false},
      {"coastline up to 12", 12, LINE, 0, 12, true},           {"coastline beyond", 12, LINE, 0, 12.5, false},
      {"border up to 11", 16, LINE, 10, 11, true},             {"border beyond", 16, LINE, 10, 11.5, false},
      {"lake beyond 11", 13, AREA, 0, 26, true},               {"lake beyond 27", 13, AREA, 0, 27.5, false},
      {"river with a width, far out", 11, LINE, 200, 20, true}, {"river without width, far out", 11, LINE, 0, 0.09, false},
      {"river without width, close", 11, LINE, 0, 0.085, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroundGeometryElement element = makeGroundGeometry(c.type, c.geotype, c.geotype == AREA ? square : diagonal, c.width);
    EXPECT_EQ(visible(element, c.zoom), c.shown);
    EXPECT_EQ(summaryPasses(element, c.zoom), c.shown);
  }
}

// Water must be large on the screen and on the ground, and a small box is shown only close up.
TEST_F(GroundGeometryRendererTest, WaterLargeEnoughToShow) {
  const double ground = map->viewAreaSquareMeters;
  // The least width (in units of 15258 square metres) against a ten-thousandth of the view.
  const auto least = static_cast<uint16_t>(0.0001 * ground / 15258) + 1;
  GroundGeometryElement wide = makeGroundGeometry(11, LINE, diagonal, least);
  GroundGeometryElement narrow = makeGroundGeometry(11, LINE, diagonal, static_cast<uint16_t>(least - 2));
  GroundGeometryElement flat = makeGroundGeometry(11, LINE, line, least);
  EXPECT_TRUE(visible(wide, 1));
  EXPECT_FALSE(visible(narrow, 1));
  EXPECT_FALSE(visible(flat, 1)) << "its box has no area on the screen";

  // Under a ten-thousandth of the screen's pixels it is not drawn, at this zoom.
  GroundGeometryElement puddle = makeGroundGeometry(13, AREA, squareAround(CENTRE, 0.0003));
  EXPECT_FALSE(visible(puddle, 0.001));
  // An area of any kind under four millionths of the screen is not drawn either.
  GroundGeometryElement speck = makeGroundGeometry(6, AREA, squareAround(CENTRE, 0.0001));
  GroundGeometryElement terminal = makeGroundGeometry(6, AREA, squareAround(CENTRE, 0.01));
  EXPECT_FALSE(visible(speck, 0.001));
  EXPECT_TRUE(visible(terminal, 0.001));

  // Up close (a fiftieth of a degree over the panel) a pond is large on the screen.
  map->look(irr::core::rect<int>(0, 0, 800, 600), CENTRE, 0.02);
  GroundGeometryElement pond = makeGroundGeometry(13, AREA, squareAround(CENTRE, 0.002));
  ASSERT_LT(pond.bbArea, 200000);
  EXPECT_TRUE(visible(pond, 0.0875));
  EXPECT_FALSE(visible(pond, 0.09));
  EXPECT_TRUE(summaryPasses(pond, 0.0875));
  EXPECT_FALSE(summaryPasses(pond, 0.09));
}

TEST_F(GroundGeometryRendererTest, ColoursAndTextures) {
  struct Case {
    const char* name;
    int type, geotype, style2D;
    bool terrain, selected;
    irr::u32 colour;
    const char* texture;
  };
  const Case cases[] = {
      {"taxiway", 0, AREA, 0, true, false, 0xff323232, "white.png"},
      {"closed taxiway", 2, AREA, 0, true, false, 0xff9b4b4b, "white.png"},
      {"helipad", 7, AREA, 0, true, false, 0xffffffff, "helipad.png"},
      {"selected helipad", 7, AREA, 0, true, true, 0xa0ff8000, "white.png"},
      {"highway area, light style", 9, AREA, 1, true, false, 0xff593721, "white.png"},
      {"highway line, light style", 9, LINE, 1, true, false, 0xffff0000, "white.png"},
      {"highway line, dark style", 9, LINE, 0, true, false, 0xff593721, "white.png"},
      {"railway", 10, LINE, 0, true, false, 0xffffffff, "rail.png"},
      {"river, dark", 11, LINE, 0, true, false, 0xff00326c, "white.png"},
      {"lake over map tiles", 13, AREA, 2, true, false, 0x40a1cfe6, "white.png"},
      {"selected lake", 13, AREA, 2, true, true, 0xd2ff8000, "white.png"},
      {"coastline over terrain", 12, LINE, 0, true, false, 0xdc000000, "white.png"},
      {"coastline without terrain", 12, LINE, 0, false, false, 0xdc808080, "white.png"},
      {"border and railway", 16, LINE, 1, true, false, 0xffff00ff, "rail.png"},
      {"runway", 19, AREA, 0, true, false, 0xff000000, "white.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit.setStyle2D(c.style2D);
    GroundGeometryElement element = makeGroundGeometry(c.type, c.geotype, square);
    EXPECT_EQ(renderer.calcColor(c.terrain, &element, c.selected).color, c.colour);
    EXPECT_EQ(textureFile(renderer.calcTex(&element, c.selected, false)), c.texture);
  }
}

// A lake is only filled, an apron filled and outlined, and a coastline that closes is a closed
// band, never filled: the apron's triangles are the lake's and the coastline's together.
TEST_F(GroundGeometryRendererTest, HowClosedOutlinesAreDrawn) {
  GroundGeometryElement lake = makeGroundGeometry(13, AREA, square);
  GroundGeometryElement coast = makeGroundGeometry(12, AREA, square);
  GroundGeometryElement apron = makeGroundGeometry(4, AREA, square);
  map->degAreaOverScreenArea = 0.01;
  const irr::u32 fill = drawn(lake);
  EXPECT_EQ(fill, 2u);
  EXPECT_EQ(drawn(apron), fill + drawn(coast));
  // The pass draws each element once; the selected redraw draws it again.
  renderer.OnPreRender2D();
  EXPECT_GT(primitivesDrawnBy([&] { renderer.render2D(&apron, map, 3, false, false); }), 0u);
  EXPECT_EQ(primitivesDrawnBy([&] { renderer.render2D(&apron, map, 3, false, false); }), 0u);
  EXPECT_GT(primitivesDrawnBy([&] { renderer.render2D(&apron, map, 3, false, true); }), 0u);
}

// Widths are pixels at the map's scale, at least 2 and at least 0.3 % of the panel height (0.6 %
// for borders). A width is counted in half metres, as the edit form enters it.
TEST_F(GroundGeometryRendererTest, BandWidths) {
  const double metresPerDegree = 6371000.785 / 57.29577950560105;
  struct Case {
    const char* name;
    int type;
    uint16_t width;
    int panelHeight;
    double metresOverPanel;
    int pixels;
  };
  const Case cases[] = {
      // Without a width the kind's own: 20 metres, 1.4 pixels at this scale.
      {"1.4 pixels on a 400 pixels high panel", 20, 0, 400, 20.0 * 400 / 1.4, 2},
      {"1.4 pixels on a 1000 pixels high panel", 20, 0, 1000, 20.0 * 1000 / 1.4, 3},
      {"a taxiway entered 40 half metres wide, at one pixel a metre", 0, 40, 600, 600, 20},
      {"a highway without width: 12 metres", 9, 0, 600, 600, 12},
      {"a railway without width: 1 metre, at least 2 pixels", 10, 0, 600, 600, 2},
      {"a border far out: 0.6 % of the panel", 14, 0, 600, 600 * metresPerDegree, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map->look(irr::core::rect<int>(0, 0, 800, c.panelHeight), CENTRE, c.metresOverPanel / metresPerDegree);
    GroundGeometryElement element = makeGroundGeometry(c.type, LINE, line, c.width);
    EXPECT_EQ(GroundGeometryRenderer::bandPixelWidth(&element, map), c.pixels);
  }
}

TEST_F(GroundGeometryRendererTest, TaxiwayNamesThatGetALabel) {
  for (const char* name : {"A", "AB", "B12", "c", "Z9"}) EXPECT_TRUE(GroundGeometryRenderer::isTaxiwayLabelName(name)) << name;
  for (const char* name : {"", "ABC", "A1B", "1A", "A-1", "\xc3\x84"})
    EXPECT_FALSE(GroundGeometryRenderer::isTaxiwayLabelName(name)) << name;
}

// One label per name and priority group, at the element that covers most of the screen, handed to
// the map when the group is done.
TEST_F(GroundGeometryRendererTest, TaxiwayLabels) {
  map->degAreaOverScreenArea = 0.004;
  // An L: its point nearest to the middle of its box lies on its first leg.
  GroundGeometryElement longer = makeGroundGeometry(1, LINE, {{7.99, 50.0}, {8.01, 50.0}, {8.01, 50.01}}, 0, "A");
  GroundGeometryElement shorter = makeGroundGeometry(1, LINE, {{8.02, 50.0}, {8.025, 50.0}}, 0, "A");
  GroundGeometryElement other = makeGroundGeometry(0, LINE, {{7.9, 49.99}, {7.95, 49.99}}, 0, "B12");
  GroundGeometryElement apronNamed = makeGroundGeometry(3, LINE, {{7.9, 49.99}, {7.95, 49.99}}, 0, "C");
  GroundGeometryElement badName = makeGroundGeometry(1, LINE, {{7.9, 49.99}, {7.95, 49.99}}, 0, "ABC");
  renderer.OnPreRender2D();
  int index = 0;
  for (GroundGeometryElement* e : {&shorter, &longer, &other, &apronNamed, &badName})
    renderer.render2D(e, map, ++index, false, false);
  renderer.render2D(&shorter, map, 99, false, true);  // a selected one never labels
  EXPECT_TRUE(map->labels.empty());
  renderer.OnPostPriority2D(map, 299);
  ASSERT_EQ(map->labels.size(), 2u);
  const RecordingMap2D::Label& a = map->labels[0].text == L"A" ? map->labels[0] : map->labels[1];
  EXPECT_EQ(a.text, L"A");
  EXPECT_NEAR(a.anchor.longitude, 8.0, 1e-6);
  EXPECT_NEAR(a.anchor.latitude, 50.0, 1e-6);
  EXPECT_EQ(a.direction, 90.0);
  EXPECT_EQ(a.colour, irr::video::SColor(0xffffffff));
  EXPECT_DOUBLE_EQ(a.anchorWidth, 56 * 0.01);
  EXPECT_DOUBLE_EQ(a.anchorHeight, 56 * 0.01);
  EXPECT_FALSE(a.always);
  EXPECT_EQ(a.scale, 1.0f);
  EXPECT_EQ(a.borderScale, 4.0f);
  renderer.OnPostPriority2D(map, 300);
  EXPECT_EQ(map->labels.size(), 2u) << "handed over once";
  // Zoomed out to 0.005 no taxiway gets a label.
  map->degAreaOverScreenArea = 0.005;
  renderer.OnPreRender2D();
  renderer.render2D(&longer, map, 1, false, false);
  renderer.OnPostPriority2D(map, 299);
  EXPECT_EQ(map->labels.size(), 2u);
}

// The pointer finds ground geometry wherever airport surfaces are drawn, up to a zoom of 0.085.
TEST_F(GroundGeometryRendererTest, PointerUpToTheZoomOfAirportSurfaces) {
  GroundGeometryElement taxiway = makeGroundGeometry(1, LINE, line, 30);
  map->degAreaOverScreenArea = 0.05;
  EXPECT_TRUE(renderer.isMouseOver2D(map, &taxiway, 1, pixelOf(CENTRE)));
  EXPECT_TRUE(renderer.isMouseOver2D(map, &taxiway, 1, pixelOf(CENTRE) + irr::core::vector2d<int>(0, 28)));
  EXPECT_FALSE(renderer.isMouseOver2D(map, &taxiway, 1, pixelOf(CENTRE) + irr::core::vector2d<int>(0, 29)));
  map->degAreaOverScreenArea = 0.086;
  EXPECT_FALSE(renderer.isMouseOver2D(map, &taxiway, 1, pixelOf(CENTRE)));
  // A highway is drawn farther out than it can be picked.
  GroundGeometryElement highway = makeGroundGeometry(9, LINE, line, 30);
  map->degAreaOverScreenArea = 1;
  EXPECT_FALSE(renderer.isMouseOver2D(map, &highway, 1, pixelOf(CENTRE)));
}

TEST_F(GroundGeometryRendererTest, PointerOnAreas) {
  map->degAreaOverScreenArea = 0.05;
  GroundGeometryElement apron = makeGroundGeometry(4, AREA, square);
  EXPECT_TRUE(renderer.isMouseOver2D(map, &apron, 1, pixelOf(CENTRE)));
  EXPECT_FALSE(renderer.isMouseOver2D(map, &apron, 1, pixelOf({8.07, 50})));
  // An L whose notch holds the pointer: inside the box, outside the area.
  GroundGeometryElement ell = makeGroundGeometry(
      4, AREA, {{7.94, 50.06}, {8.0, 50.06}, {8.0, 50.0}, {8.06, 50.0}, {8.06, 49.94}, {7.94, 49.94}});
  EXPECT_FALSE(renderer.isMouseOver2D(map, &ell, 1, pixelOf({8.03, 50.03})));
  EXPECT_TRUE(renderer.isMouseOver2D(map, &ell, 1, pixelOf({7.97, 50.03})));
  // Elements of more than 2000 vertices are not tested.
  std::vector<ChartPosition> many;
  for (int i = 0; i < 2001; ++i) many.push_back({7.94 + 0.12 * i / 2000, 49.94 + (i % 2) * 0.12});
  GroundGeometryElement dense = makeGroundGeometry(4, LINE, many);
  EXPECT_FALSE(renderer.isMouseOver2D(map, &dense, 1, pixelOf(CENTRE)));
}

TEST_F(GroundGeometryRendererTest, PrioritiesByKind) {
  struct Case {
    int type, priority, selectPriority;
  };
  const Case cases[] = {{7, 294, 102054}, {0, 291, 102051}, {14, 288, 102048}, {19, 293, 102053},
                        {9, 283, 381},    {13, 280, 378},   {20, 270, 368},    {25, 275, 373}};
  for (const Case& c : cases) {
    GroundGeometryElement element = makeGroundGeometry(c.type, LINE, line);
    EXPECT_EQ(renderer.getPriority(&element), c.priority) << c.type;
    EXPECT_EQ(renderer.getSelectPriority(&element), c.selectPriority) << c.type;
  }
}
