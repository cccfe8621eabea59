/*
 * Draws airspaces, airways, ground geometry and vertical profile bands into a window and reads
 * pixels back to check fills, outlines and glows. Each test stops at once if the window is not
 * there, draws between beginFrame and endFrame, saves the picture and then compares pixels. On the
 * map, elements get indices counting from 1. A selected one is drawn a second time under its own
 * index after the others, so that its highlight lies on top.
 */
#include "AirspaceRenderer.h"
#include "AirwayRenderer.h"
#include "ChartRenderGLTesting.h"
#include "GroundGeometryRenderer.h"

using irr::video::SColor;

namespace {

struct Placed {
  AirspaceElement element;
  bool selected;
};

// The position in this list fixes an airspace's index. The class E square reaches 0.45 degrees to
// each side and so lies over C, and C's clear middle also shows that E adds no fill.
std::vector<Placed> airspacesOfSeveralClasses() {
  AirspaceElement excluded = makeAirspace("D", 0, 2500, squareAround({7.5, 49.75}, 0.08));
  excluded.excludes = true;
  return {
      {makeAirspace("A", 0, 18000, squareAround({7.5, 50.25}, 0.12)), false},
      {makeAirspace("C", 1500, 10000, squareAround({8.0, 50.25}, 0.12)), true},
      {makeAirspace("D", 0, 2500, squareAround({8.5, 50.25}, 0.12)), false},
      {makeAirspace("E", 2500, 10000, squareAround({8.0, 50.0}, 0.45)), false},
      {excluded, false},
      {makeAirspace("RA", 0, 5000, squareAround({8.0, 49.75}, 0.1)), false},
      {makeAirspace("RAS", 0, 4500, squareAround({8.5, 49.75}, 0.1), "HAMBURG TMZ"), false},
      {makeAirspace("CTA", 2500, 6000, squareAround({8.5, 50.0}, 0.05)), false},
  };
}

}  // namespace

TEST_F(ChartRenderGL, AirspacesInBothStyles) {
  ASSERT_TRUE(window.ok());
  AirspaceRenderer renderer(&context, render);
  map->look(irr::core::rect<int>(0, 0, 800, 600), {8, 50}, 1.0);
  std::vector<Placed> airspaces = airspacesOfSeveralClasses();
  for (int style : {IChartElementRenderer::DARK, IChartElementRenderer::LIGHT}) {
    SCOPED_TRACE(style);
    kit.setStyle2D(style);
    window.beginFrame(style == IChartElementRenderer::DARK ? DARK_MAP : LIGHT_MAP);
    renderer.OnPreRender2D();
    int index = 0;
    for (Placed& p : airspaces) renderer.render2D(&p.element, map.get(), ++index, false, false);
    index = 0;
    for (Placed& p : airspaces) {
      // Counts the unselected ones too, so that C keeps the index 2 it had in the first loop.
      ++index;
      if (p.selected) renderer.render2D(&p.element, map.get(), index, false, true);
    }
    window.endFrame();
    const std::string name = style == IChartElementRenderer::DARK ? "dark" : "light";
    EXPECT_TRUE(window.save(artefactDir() + "/chartrender-airspaces-" + name + ".png"));

    const SColor background = style == IChartElementRenderer::DARK ? DARK_MAP : LIGHT_MAP;
    // Class A from the surface is filled; class C above the surface is not.
    const SColor insideA = window.pixel(pixelOf({7.5, 50.25}).X, pixelOf({7.5, 50.25}).Y);
    // A fill with alpha 0x80 and full red gives about half the background's red plus 128. Asking
    // for 0x40 leaves a wide margin.
    EXPECT_GT(insideA.getRed(), background.getRed() / 2 + 0x40) << std::hex << insideA.color;
    expectNear(pixelOf({8.0, 50.25}), background, 2);
    // The outlines in their classes' colours (thin, so blended at their edges): C magenta in the
    // dark style, and in the light style the surface D in the control zone's dark blue.
    const irr::core::vector2d<int> westOfC = pixelOf({8.0 - 0.12, 50.25});
    const irr::core::vector2d<int> westOfD = pixelOf({8.5 - 0.12, 50.25});
    if (style == IChartElementRenderer::DARK) {
      // Searching 6 pixels around the edge finds the thin line wherever its strongest pixel falls.
      EXPECT_TRUE(anyWithin(westOfC, 6, [](SColor c) {
        return c.getRed() > 200 && c.getBlue() > 200 && c.getGreen() + 100 < c.getRed();
      }));
    } else {
      EXPECT_TRUE(anyWithin(westOfD, 6, [](SColor c) { return c.getBlue() > c.getRed() + 50 && c.getRed() < 130; }));
    }
    // The selected C glows white over its band.
    EXPECT_TRUE(anyWithin(westOfC, 6, [](SColor c) { return c.getRed() > 200 && c.getGreen() > 180 && c.getBlue() > 200; }));
  }
}

TEST_F(ChartRenderGL, Airways) {
  ASSERT_TRUE(window.ok());
  AirwayRenderer renderer(&context);
  map->look(irr::core::rect<int>(0, 0, 800, 600), {8, 50}, 1.0);
  map->effectiveOptions.airways = true;
  // lowIFR is not set here although I21 and V4 are low segments, so drawing them relies on the map
  // having it on already.
  map->effectiveOptions.highIFR = true;
  // The lines have to reach the window here, as the checks read pixels and not the recorded list.
  map->drawLines = true;
  AirwayElement q10 = makeAirway("Q10", {7.3, 50.3}, {8.5, 50.3}, false, true);
  AirwayElement i21 = makeAirway("I21", {7.3, 50.1}, {8.5, 50.0}, true, false);
  AirwayElement ul9 = makeAirway("UL9", {7.3, 49.8}, {8.5, 49.7}, true, true, true);
  AirwayElement v4 = makeAirway("V4", {7.3, 49.55}, {8.5, 49.55}, true, false);
  window.beginFrame(DARK_MAP);
  renderer.OnPreRender2D();
  int index = 0;
  // V4 gets index 4, which the selected call below repeats. That call follows the loop so that the
  // glow and its line lie over what was drawn before.
  for (AirwayElement* a : {&q10, &i21, &ul9, &v4}) renderer.render2D(a, map.get(), ++index, false, false);
  renderer.render2D(&v4, map.get(), 4, false, true);
  renderer.renderSketch(&ul9, irr::core::rect<int>(620, 20, 780, 180));
  window.endFrame();
  EXPECT_TRUE(window.save(artefactDir() + "/chartrender-airways.png"));

  // The points checked are the middles of the segments: 7.3 and 8.5 give 7.9, and I21's 50.1 and
  // 50.0 give 50.05.
  expectNear(pixelOf({7.9, 50.3}), SColor(0xff3c96e1), 24);
  expectNear(pixelOf({7.9, 50.05}), SColor(0xffcdaa78), 24);
  // The one-way arrow in the middle of UL9, its body white with a dark rim.
  EXPECT_TRUE(anyNear(pixelOf({7.9, 49.75}), 4, SColor(0xffffffff), 20));
  // The selected V4 lies on its glow, which reaches beyond the line.
  const irr::core::vector2d<int> v4Middle = pixelOf({7.9, 49.55});
  expectNear(v4Middle, SColor(0xff606060), 24);
  EXPECT_GT(window.pixel(v4Middle.X, v4Middle.Y - 3).getRed(), DARK_MAP.getRed() + 60);
  // The sketch: the segment's direction through the middle of its area.
  EXPECT_TRUE(anyNear({700, 100}, 6, SColor(0xff606060), 30));
}

TEST_F(ChartRenderGL, GroundGeometry) {
  ASSERT_TRUE(window.ok());
  GroundGeometryRenderer renderer(&context, render);
  map->look(irr::core::rect<int>(0, 0, 800, 600), {8, 50}, 0.15);
  // The pixel checks presume a view this close, so the test stops here if the ratio is 0.085 or
  // more.
  ASSERT_LT(map->degAreaOverScreenArea, 0.085);
  const int AREA = GroundGeometryElement::SURFACE, LINE = GroundGeometryElement::LINE;
  // The checks further down tell the types by place: 13 is the lake, 11 the river, 4 the apron, 7
  // the helipad, 9 the highway and 14 the border. Types 1 and 10 have no pixel check and can be
  // judged in the saved picture.
  std::vector<GroundGeometryElement> elements = {
      makeGroundGeometry(13, AREA, {{7.92, 49.99}, {7.98, 49.985}, {7.99, 49.95}, {7.93, 49.945}}),
      makeGroundGeometry(11, LINE, {{8.0, 49.94}, {8.05, 49.97}, {8.1, 49.96}}, 300),
      makeGroundGeometry(4, AREA, squareAround({7.95, 50.03}, 0.012)),
      makeGroundGeometry(1, LINE, {{7.93, 50.0}, {8.02, 50.0}, {8.02, 50.05}}, 60, "A"),
      makeGroundGeometry(7, AREA, squareAround({8.06, 50.03}, 0.008)),
      makeGroundGeometry(9, LINE, {{7.87, 50.065}, {8.13, 50.065}}),
      makeGroundGeometry(10, LINE, {{7.87, 49.93}, {8.13, 49.925}}),
      makeGroundGeometry(14, LINE, {{8.12, 49.93}, {8.12, 50.07}}),
  };
  window.beginFrame(DARK_MAP);
  renderer.OnPreRender2D();
  int index = 0;
  for (GroundGeometryElement& e : elements) renderer.render2D(&e, map.get(), ++index, false, false);
  // Runs after the elements and before endFrame, so whatever it draws for priority 290 is part of
  // the picture.
  renderer.OnPostPriority2D(map.get(), 290);
  window.endFrame();
  EXPECT_TRUE(window.save(artefactDir() + "/chartrender-ground-geometry.png"));

  // The lake and the apron are read at one point inside them with a tolerance of 6. Lines get a
  // search radius and a tolerance of 24 to 40, because their edges blend with the map.
  expectNear(pixelOf({7.955, 49.967}), SColor(0xff00326c), 6);  // lake
  expectNear(pixelOf({7.95, 50.03}), SColor(0xff191919), 6);    // apron
  EXPECT_TRUE(anyNear(pixelOf({8.0, 50.065}), 2, SColor(0xff593721), 24));  // highway
  EXPECT_TRUE(anyNear(pixelOf({8.05, 49.97}), 3, SColor(0xff00326c), 24));  // river
  EXPECT_TRUE(anyNear(pixelOf({8.12, 50.01}), 3, SColor(0xffff00ff), 40));  // border
  // The helipad's marking: white strokes on grey, not the map.
  EXPECT_TRUE(anyNear(pixelOf({8.06, 50.03}), 12, SColor(0xffffffff), 30));
  EXPECT_TRUE(anyNear(pixelOf({8.06, 50.03}), 12, SColor(0xff6e747a), 20));
}

TEST_F(ChartRenderGL, VerticalProfileBands) {
  ASSERT_TRUE(window.ok());
  AirspaceRenderer renderer(&context, render);
  kit.setStyle2D(IChartElementRenderer::LIGHT);
  AirspaceElement zone = makeAirspace("D", 0, 2500, squareAround({8, 50}, 0.1));
  AirspaceElement classE = makeAirspace("E", 2500, 10000, squareAround({8, 50}, 0.1));
  AirspaceElement restricted = makeAirspace("RA", 0, 5000, squareAround({8, 50}, 0.1));
  AirspaceElement information = makeAirspace("RAS", 0, 5000, squareAround({8, 50}, 0.1), "BREMEN FIS");
  const auto samples = [](std::initializer_list<int> values) {
    irr::core::array<int> a;
    for (int v : values) a.push_back(v);
    return a;
  };
  window.beginFrame(LIGHT_MAP);
  // The arguments are the left and right x, then the y values of the upper and of the lower edge,
  // growing downwards. The edges may differ in their number of samples: here three above and two
  // below.
  renderer.renderSide(&zone, 40, 240, samples({300, 260, 300}), samples({560, 560}));
  renderer.renderSide(&classE, 280, 520, samples({120, 120}), samples({300, 330}));
  renderer.renderSide(&restricted, 560, 760, samples({80, 80}), samples({250, 250}));
  renderer.renderSide(&information, 560, 760, samples({350, 350}), samples({550, 550}));
  // Takes the same area as the band before, so the two background checks at the end cover both
  // cases.
  renderer.renderSide(&restricted, 560, 760, samples({350}), samples({550, 550}));
  window.endFrame();
  EXPECT_TRUE(window.save(artefactDir() + "/chartrender-profile.png"));

  // The control zone's band is filled in its colour at a quarter alpha; class E is not filled.
  const SColor zoneFill = window.pixel(70, 500);
  EXPECT_LT(zoneFill.getRed(), LIGHT_MAP.getRed() - 40) << std::hex << zoneFill.color;
  expectNear({300, 150}, LIGHT_MAP, 2);
  // x 280 is the left end of the band, where its outline shows although the inside stays clear.
  EXPECT_TRUE(anyWithin({280, 200}, 4, [](SColor c) { return c.getBlue() > c.getRed() + 40; }));
  const SColor restrictedFill = window.pixel(580, 120);
  EXPECT_GT(restrictedFill.getRed(), restrictedFill.getGreen() + 20) << std::hex << restrictedFill.color;
  // A flight information service band and a band of one sample are not drawn.
  expectNear({600, 450}, LIGHT_MAP, 2);
  // The left end, where an outline would stand if either band were drawn.
  expectNear({560, 450}, LIGHT_MAP, 2);
}
