/*
 * Draws point symbols and obstacles into a real window in the dark and the light style, saves each
 * frame as a picture and reads pixels back to check the colours. A frame has a fixed order:
 * startFrame() picks the style, opens a tile pass and clears to the map colour, the renderers
 * draw, and the window ends the frame before it is saved and sampled. Elements are placed through
 * cell(), and the checks ask for the same cell, so drawing and sampling stay together. Colours are
 * compared with a tolerance.
 */
#include "ChartRenderGLTesting.h"
#include "MarkElement.h"
#include "MarkRenderer.h"
#include "NDBElement.h"
#include "NDBRenderer.h"
#include "ObstructionElement.h"
#include "ObstructionRenderer.h"
#include "POIElement.h"
#include "POIRenderer.h"
#include "VORElement.h"
#include "VORRenderer.h"
#include "WaypointElement.h"
#include "WaypointRenderer.h"

using irr::video::SColor;

namespace {

class PointSymbolsGL : public ChartRenderGL {
 protected:
  // Symbols and texts have to be switched on for the map to draw them, or the pixel checks would
  // find bare background. The view is centred on 8 / 50, the middle of the grid of cells.
  PointSymbolsGL() {
    map->drawSymbols = true;
    map->drawTexts = true;
    map->look(irr::core::rect<int>(0, 0, 800, 600), {8, 50}, 0.2);
  }
  // Both tests draw the same elements once per style on one map, so the second style needs a new
  // tile pass to get its labels again.
  void startFrame(int style) {
    kit.setStyle2D(style);
    map->startTilePass();
    window.beginFrame(style == IChartElementRenderer::DARK ? DARK_MAP : LIGHT_MAP);
  }
  static std::string styleName(int style) { return style == IChartElementRenderer::DARK ? "dark" : "light"; }
  // The places of a grid of four columns and three rows over the map.
  static ChartPosition cell(int column, int row) { return {7.85 + 0.1 * column, 50.06 - 0.06 * row}; }
};

// Sets no usage flags, so these stations depend on the close zoom to be shown.
VORElement station(int type, const char* ident, ChartPosition at) {
  VORElement v;
  v.vorType = type;
  v.identifier = ident;
  v.position = at;
  return v;
}

}  // namespace

// VOR, VOR/DME, VORTAC and TACAN, an NDB, a waypoint on an airway, a reporting point, a mark, a
// town and a peak; the VOR selected.
TEST_F(PointSymbolsGL, NavaidsAndPointsInBothStyles) {
  ASSERT_TRUE(window.ok());
  VORRenderer vors(&context, render);
  NDBRenderer ndbs(&context, render);
  WaypointRenderer waypoints(&context, render);
  MarkRenderer marks(&context, render);
  POIRenderer pois(&context, render);
  map->effectiveOptions.marks = true;
  // Checks the test's own premise: if the view were farther out, the test stops here instead of
  // failing later on missing colours.
  ASSERT_LT(map->degAreaOverScreenArea, 0.095);
  VORElement stations[] = {station(VORElement::PLAIN_VOR, "FFM", cell(0, 0)),
                           station(VORElement::VORDME, "TAU", cell(1, 0)),
                           station(VORElement::VORTAC, "RID", cell(2, 0)),
                           station(VORElement::TACAN, "BUE", cell(3, 0))};
  NDBElement ndb;
  ndb.identifier = "MTR";
  ndb.position = cell(0, 1);
  WaypointElement waypoint;
  waypoint.identifier = "DELTA";
  waypoint.isPublic = waypoint.usedByAirways = waypoint.lowAltUsage = true;
  waypoint.position = cell(1, 1);
  WaypointElement reporting;
  reporting.identifier = "ECHO";
  reporting.isPublic = reporting.isReportingPoint = true;
  reporting.position = cell(2, 1);
  MarkElement mark;
  mark.name = "HOME";
  mark.position = cell(3, 1);
  POIElement town;
  town.type = POIElement::TOWN;
  town.name = "Langen";
  town.position = cell(0, 2);
  POIElement peak;
  peak.type = POIElement::PEAK;
  peak.name = "Feldberg";
  peak.elevation = 2884;
  peak.position = cell(1, 2);
  for (int style : {IChartElementRenderer::DARK, IChartElementRenderer::LIGHT}) {
    SCOPED_TRACE(style);
    startFrame(style);
    int index = 0;
    // Counts before the call, so the stations get 1 to 4, and stations[0] is index 1 again when it
    // is drawn as selected.
    for (VORElement& v : stations) vors.render2D(&v, map.get(), ++index, false, false);
    ndbs.render2D(&ndb, map.get(), 10, false, false);
    waypoints.render2D(&waypoint, map.get(), 11, false, false);
    waypoints.render2D(&reporting, map.get(), 12, false, false);
    marks.render2D(&mark, map.get(), -1, false, false);
    pois.render2D(&town, map.get(), 13, false, false);
    pois.render2D(&peak, map.get(), 14, false, false);
    // Drawn after the normal pass because a selected drawing brings no label; the label comes from
    // the first drawing of this station.
    vors.render2D(&stations[0], map.get(), 1, false, true);
    window.endFrame();
    EXPECT_TRUE(window.save(artefactDir() + "/chartrender-navaids-" + styleName(style) + ".png"));

    if (style == IChartElementRenderer::DARK) {
      // White station symbols with a dark rim, the beacon's pink dots, the cyan reporting point.
      EXPECT_TRUE(anyNear(pixelOf(cell(2, 0)), 12, SColor(0xffffffff), 20));
      EXPECT_TRUE(anyNear(pixelOf(cell(0, 1)), 14, SColor(0xffe878ee), 30));
      EXPECT_TRUE(anyNear(pixelOf(cell(2, 1)), 12, SColor(0xff33f8ff), 30));
    } else {
      // The light style tints the stations chart blue; the beacon and the reporting point are blue.
      EXPECT_TRUE(anyNear(pixelOf(cell(2, 0)), 12, SColor(0xff0019b4), 30));
      EXPECT_TRUE(anyNear(pixelOf(cell(0, 1)), 14, SColor(0xff0019b4), 30));
      EXPECT_TRUE(anyNear(pixelOf(cell(2, 1)), 12, SColor(0xff0019b4), 30));
    }
    // The selected VOR's yellow halo reaches beyond its symbol.
    EXPECT_TRUE(anyWithin(pixelOf(cell(0, 0)) + irr::core::vector2d<int>(0, 22), 5, [](SColor c) {
      // Blue is what separates the halo from white: white passes the red and green limits, but its
      // blue of 255 is above 180.
      return c.getRed() > 200 && c.getGreen() > 190 && c.getBlue() < 180;
    }));
    // The mark's magenta flag.
    EXPECT_TRUE(anyNear(pixelOf(cell(3, 1)), 14, SColor(0xffc900d0), 30));
  }
}

// Obstacles 50, 500 and 1000 ft below the aircraft (red, yellow-green, green), a high one, a
// group, a selected one and one too low for the map.
TEST_F(PointSymbolsGL, AnObstacleFieldInBothStyles) {
  ASSERT_TRUE(window.ok());
  ObstructionRenderer renderer(&context, render);
  // The map takes metres while the obstacles are in feet: 2000 ft are 609.6 m.
  map->altitude = 2000 * 0.3048;
  struct Placed {
    int top, agl;
    bool group;
    bool selected;
  };
  // The colour follows the gap to the aircraft at 2000 ft: tops of 1950, 1500 and 1000 leave 50,
  // 500 and 1000 ft. The last entry has the same top as the third, but stands 10 ft above the
  // ground, which alone makes it disappear.
  const Placed placed[] = {{1950, 300, false, false}, {1500, 300, false, false}, {1000, 300, false, false},
                           {1900, 1200, false, false}, {1700, 400, true, false},  {1800, 300, false, true},
                           {1000, 10, false, false}};
  std::vector<ObstructionElement> obstacles;
  for (size_t i = 0; i < sizeof placed / sizeof placed[0]; ++i) {
    ObstructionElement o;
    o.altitudeMSL = placed[i].top;
    o.heightAboveGround = placed[i].agl;
    o.isGroup = placed[i].group;
    // Fills the grid row by row: the seventh obstacle, i = 6, lands in column 6 % 4 = 2 and row 6
    // / 4 = 1.
    o.position = cell(static_cast<int>(i % 4), static_cast<int>(i / 4));
    obstacles.push_back(o);
  }
  for (int style : {IChartElementRenderer::DARK, IChartElementRenderer::LIGHT}) {
    SCOPED_TRACE(style);
    startFrame(style);
    for (size_t i = 0; i < obstacles.size(); ++i)
      renderer.render2D(&obstacles[i], map.get(), static_cast<int>(i), false, placed[i].selected);
    window.endFrame();
    EXPECT_TRUE(window.save(artefactDir() + "/chartrender-obstacles-" + styleName(style) + ".png"));
    // Screen Y grows downwards, so -8 samples above the obstacle's position.
    const irr::core::vector2d<int> up(0, -8);
    EXPECT_TRUE(anyNear(pixelOf(cell(0, 0)) + up, 6, SColor(0xffff0000), 40));
    // calcColor takes the height difference in metres, here 152.4. The in-between colour is asked
    // of the renderer, while the red and green ends are written out.
    EXPECT_TRUE(anyNear(pixelOf(cell(1, 0)) + up, 6, ObstructionRenderer::calcColor(500 * 0.3048), 40));
    EXPECT_TRUE(anyNear(pixelOf(cell(2, 0)) + up, 6, SColor(0xff00ff00), 40));
    // Nothing for the obstacle lower than 20 ft.
    const SColor map = style == IChartElementRenderer::DARK ? DARK_MAP : LIGHT_MAP;
    // One pixel that differs from the background by more than the tolerance fails this, so it
    // would catch a stray symbol of whatever colour.
    EXPECT_FALSE(anyWithin(pixelOf(cell(2, 1)) + up, 6, [&](SColor c) { return !isNear(c, map, 4); }));
  }
}
