/*
 * Draws made-up airports with the airport renderer onto a recording map and a recording 3D view,
 * then checks the labels, texts, callbacks and numbers of primitives that result. The 2D fixture
 * sets the view and the zoom measure before a draw, and the 3D fixture builds on it with a camera
 * and airports placed at a distance from the view. The recordings add up over several draws, so a
 * test either clears them or counts on from the earlier total. The sets of plan and procedure
 * targets are shared with the renderer, and adding an index in mid-test changes its next answer.
 */
#include "AirportRenderer.h"
#include "ChartRenderTesting.h"
#include "IProcedureTargets.h"
#include "IStationWeather.h"
#include "RecordingMap3D.h"
#include "UnitConverter.h"
#include "mathUtils.h"

#include <ICameraSceneNode.h>
#include <IMeshBuffer.h>
#include <IMeshSceneNode.h>
#include <ISceneManager.h>

#include <set>

namespace {

// Answers from three independent sets of element indexes, which a test fills as it goes. An index
// in one set is not implied to be in another, so a test can tell the effects of plan, next airport
// and procedure apart.
struct FakeTargets : IProcedureTargets {
  bool isProcedureTarget(int index) const override { return target.count(index) != 0; }
  bool isInFlightplan(int index) const override { return plan.count(index) != 0; }
  // The set of next airports counts only when the renderer asks with type 7; with another type the
  // answer is no, whatever the set holds.
  bool isNextInFlightplan(int type, int index) const override { return type == 7 && next.count(index) != 0; }
  std::set<int> target, plan, next;
};

// Reports weather for index 5 alone. Drawing does nothing, because the test looks only at whether
// the object was queued as a callback.
struct FakeWeather : IStationWeather {
  void render(const IMap2D::RGDContent&, IMap2D*, const irr::core::rect<irr::s32>*) override {}
  bool hasRenderableWeather(int index) override { return index == 5; }
};

// A 4.3 km runway 09/27 through 8 E 50 N with known ends.
Runway longRunway() { return placeRunway(makeRunway(Runway::SOLID, 90, 14000, "09", "27"), {7.97, 50}, {8.03, 50}); }

class AirportRendererTest : public ChartRenderTest {
 protected:
  // The targets are declared before the renderer, so they exist when their address is handed over
  // and are destroyed after it.
  AirportRendererTest() : renderer(&context, render) {
    renderer.setProcedureTargets(&targets);
    map->bgType = IMap2D::NONE;
  }
  irr::core::vector2d<int> pixelOf(ChartPosition p) { return map->calcScreenCoordinates(p.longitude, p.latitude, false); }
  // A view of latSpan degrees; the zoom measure may be set apart from it.
  void lookAt(double latSpan, double zoom = -1) {
    map->look(irr::core::rect<int>(0, 0, 800, 600), CENTRE, latSpan);
    // A negative zoom keeps the measure that look() worked out from the view. Setting it
    // separately lets a test cross a zoom limit without moving the pixels of the airport.
    if (zoom >= 0) map->degAreaOverScreenArea = zoom;
  }
  // Picks labels by their exact direction. The symbol's label stands at 80, whereas designators
  // get a direction worked out from the runway's bearing, so labelsAt(80) tells the symbol from
  // the diagram.
  std::vector<RecordingMap2D::Label> labelsAt(double direction) const {
    std::vector<RecordingMap2D::Label> found;
    for (const auto& l : map->labels)
      if (l.direction == direction) found.push_back(l);
    return found;
  }

  FakeTargets targets;
  AirportRenderer renderer;
};

}  // namespace

TEST_F(AirportRendererTest, CloseInTheRunwaysAreDrawnAsADiagramWithTheirDesignators) {
  auto airport = makeAirport("EDXX", "TEST", CENTRE, {longRunway()});
  lookAt(0.1);
  // Guards the set-up: the diagram is expected only at a small zoom measure, and a view that
  // missed it would make the checks below fail for the wrong reason.
  ASSERT_LT(map->degAreaOverScreenArea, 0.1);
  renderer.render2D(airport.get(), map, 3, false, false);
  ASSERT_EQ(map->labels.size(), 2u);
  EXPECT_TRUE(labelsAt(80).empty());
  const RecordingMap2D::Label& end0 = map->labels[0];
  const RecordingMap2D::Label& end1 = map->labels[1];
  EXPECT_EQ(end0.text, L"09");
  EXPECT_EQ(end1.text, L"27");
  EXPECT_EQ(end0.anchor.longitude, 7.97);
  EXPECT_EQ(end0.anchor.latitude, 50);
  // Beyond the ends as seen from the runway: 180 degrees on from the runway's direction, -5 for
  // the first runway.
  EXPECT_NEAR(end0.direction, 180 + calcBearing2({7.97, 50}, {8.03, 50}) - 5, 1e-9);
  // The sum is not brought back into 0 to 360: the bearing from 27 to 09 is about 270, which gives
  // about 445, while the other end gets about 265.
  EXPECT_NEAR(end1.direction, 180 + calcBearing2({8.03, 50}, {7.97, 50}) - 5, 1e-9);
  EXPECT_FALSE(end0.always);
  // Black on a white box in the dark style.
  EXPECT_EQ(end0.colour.color, 0xff000000u);
  EXPECT_EQ(end0.background.color, 0xffffffffu);
  // The ident over the diagram comes with the texts.
  renderer.render2DText(airport.get(), map, 3, false, false);
  ASSERT_EQ(map->texts.size(), 1u);
  EXPECT_EQ(map->texts[0].text, "EDXX");
  EXPECT_EQ(map->texts[0].background.color, 0xff882858u);

  // Further out the symbol with its label.
  map->labels.clear();
  map->texts.clear();
  map->startTilePass();
  lookAt(0.3);
  renderer.render2D(airport.get(), map, 3, false, false);
  renderer.render2DText(airport.get(), map, 3, false, false);
  EXPECT_EQ(labelsAt(80).size(), 1u);
  EXPECT_EQ(map->labels.size(), 1u);
  // The symbol's label already names the airport, so the text pass must not add the ident again.
  EXPECT_TRUE(map->texts.empty());
}

TEST_F(AirportRendererTest, ASmallAirportKeepsItsSymbolCloseIn) {
  auto airport = makeAirport("EDXS", "SMALL", CENTRE,
                             {placeRunway(makeRunway(Runway::GRASS, 90, 1600), {7.9965, 50}, {8.0035, 50})});
  // The runway is only about 500 m long. The zoom measure is forced down to 0.05, in the range
  // where the long runway became a diagram, so that only the size of the airport can decide for
  // the symbol.
  lookAt(0.1, 0.05);
  const irr::core::vector2d<int> east = pixelOf(airport->getSketch()->getEastPoint());
  // Checks the precondition in pixels: from the centre to the eastern end of the layout is no more
  // than one and a half symbol sides.
  ASSERT_LE(pixelOf(CENTRE).getDistanceFrom(east), 1.5 * AirportRenderer::symbolSide(map));
  renderer.render2D(airport.get(), map, 3, false, false);
  EXPECT_EQ(labelsAt(80).size(), 1u);
  EXPECT_EQ(map->labels.size(), 1u);
}

TEST_F(AirportRendererTest, ASelectedDiagramShowsHaloSurfaceAndBoxedIdentButNoRunways) {
  auto airport = makeAirport("EDXX", "TEST", CENTRE, {longRunway()});
  airport->towered = true;
  airport->runways[0].lights = true;
  // The fields were changed directly on the finished airport, so its sketch has to be built again
  // before drawing.
  airport->rebuildSketch();
  lookAt(0.1);
  // Surface, the lighted runway's underlay and its line.
  EXPECT_EQ(primitivesDrawnBy([&] { renderer.render2D(airport.get(), map, 3, false, false); }), 6u);
  map->texts.clear();
  map->labels.clear();
  // Halo and surface; the runways are those of the tiles.
  EXPECT_EQ(primitivesDrawnBy([&] { renderer.render2D(airport.get(), map, 3, false, true); }), 4u);
  ASSERT_EQ(map->texts.size(), 1u);
  EXPECT_EQ(map->texts[0].background.color, 0xff0f4888u);
  EXPECT_TRUE(map->labels.empty());
  map->bgType = IMap2D::VFR;
  map->texts.clear();
  renderer.render2D(airport.get(), map, 3, false, true);
  EXPECT_EQ(map->texts[0].background.color, 0xff404040u);
  // The selected airport's ident is drawn with it, not with the texts.
  map->texts.clear();
  renderer.render2DText(airport.get(), map, 3, false, true);
  EXPECT_TRUE(map->texts.empty());
}

TEST_F(AirportRendererTest, UnnamedEndsAreLabelledFromTheDirection) {
  auto airport = makeAirport("EDXX", "TEST", CENTRE,
                             {placeRunway(makeRunway(Runway::SOLID, 90, 14000), {7.97, 50}, {8.03, 50}),
                              placeRunway(makeRunway(Runway::SOLID, 4, 14000), {8, 49.985}, {8, 50.015})});
  lookAt(0.1);
  renderer.render2D(airport.get(), map, 3, false, false);
  ASSERT_EQ(map->labels.size(), 4u);
  EXPECT_EQ(map->labels[0].text, L"09");
  EXPECT_EQ(map->labels[1].text, L"27");
  // The second runway points nearly north: 4 degrees round to 0 tens, which is written 36 and not
  // 00, and its other end is 18.
  EXPECT_EQ(map->labels[2].text, L"36");
  EXPECT_EQ(map->labels[3].text, L"18");
  // The second runway's designators are turned by +5 degrees.
  EXPECT_NEAR(map->labels[2].direction, 180 + calcBearing2({8, 49.985}, {8, 50.015}) + 5, 1e-9);
}

TEST_F(AirportRendererTest, TheNextAirportOfThePlanGetsExtendedCentreLines) {
  auto airport = makeAirport("EDXX", "TEST", CENTRE, {longRunway()});
  // Index 3 is the one passed to the draws below. It is the next airport and part of the plan in
  // all four cases, so only units, zoom and selection make the difference.
  targets.next.insert(3);
  targets.plan.insert(3);
  struct Case {
    const char* name;
    bool aviationUnits;
    double zoom;
    bool selected;
    double metres;  // 0: no lines
  };
  // The lines are ten units long: 10 x 1852 = 18520 m in nautical miles, 10000 m in kilometres.
  // The zoom limit lies between 2.4 and 2.5, and a selected airport gets no lines even below it.
  const Case cases[] = {
      {"NM", true, 2.4, false, 18520},
      {"km", false, 2.4, false, 10000},
      {"zoomed out", true, 2.5, false, 0},
      {"selected", true, 2.4, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    units::UnitConverter converter(c.aviationUnits);
    ChartRenderServices inUnits = render;
    inUnits.units = &converter;
    // The renderer receives its units with the services at construction, so each case builds its
    // own. The converter is declared first and therefore outlives the renderer that points to it.
    AirportRenderer measuring(&context, inUnits);
    measuring.setProcedureTargets(&targets);
    lookAt(0.5, c.zoom);
    map->labels.clear();
    map->startTilePass();
    measuring.render2D(airport.get(), map, 3, false, c.selected);
    std::vector<RecordingMap2D::Label> lines;
    // The flag separates the labels of the centre lines from the airport's ordinary label, which
    // is recorded in the same list.
    for (const auto& l : map->labels)
      if (l.always) lines.push_back(l);
    if (c.metres == 0) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, L"09");
    EXPECT_NEAR(calcDistance2(lines[0].anchor, {7.97, 50}), c.metres, 150);
    EXPECT_NEAR(calcDistance2(lines[1].anchor, {8.03, 50}), c.metres, 150);
    // The distance alone would also fit a line running the wrong way over the runway; the first
    // must end west of its threshold and the second east of its own.
    EXPECT_LT(lines[0].anchor.longitude, 7.97);
    EXPECT_GT(lines[1].anchor.longitude, 8.03);
    EXPECT_EQ(lines[0].anchorWidth, 0);
  }
}

TEST_F(AirportRendererTest, ThePointerSquareIsLargerThanTheSymbol) {
  auto airport = makeAirport("EDXX", "TEST", CENTRE, {longRunway()});
  lookAt(0.3);
  const irr::core::vector2d<int> p = pixelOf(CENTRE);
  // 56 pixel symbols: a reach of 36.4 pixels close in, 18.2 beyond the zoom measure 15.
  EXPECT_TRUE(renderer.isMouseOver2D(map, airport.get(), 3, p + irr::core::vector2d<int>(36, -36)));
  EXPECT_FALSE(renderer.isMouseOver2D(map, airport.get(), 3, p + irr::core::vector2d<int>(37, 0)));
  airport->towered = true;
  map->degAreaOverScreenArea = 16;
  EXPECT_TRUE(renderer.isMouseOver2D(map, airport.get(), 3, p + irr::core::vector2d<int>(18, 0)));
  EXPECT_FALSE(renderer.isMouseOver2D(map, airport.get(), 3, p + irr::core::vector2d<int>(19, 0)));
  // Strictly inside the panel: an airport on its left edge is not hit from the edge itself.
  map->degAreaOverScreenArea = 0.3;
  // Placed exactly on the western border of the view, so its pixel column is 0. The pointer at
  // column 0 misses it although it is right on the airport, and column 1 hits.
  auto onTheEdge = makeAirport("EDXE", "EDGE", {map->viewWest, 50});
  const irr::core::vector2d<int> edge = pixelOf(onTheEdge->position);
  ASSERT_EQ(edge.X, 0);
  EXPECT_FALSE(renderer.isMouseOver2D(map, onTheEdge.get(), 3, {0, edge.Y}));
  EXPECT_TRUE(renderer.isMouseOver2D(map, onTheEdge.get(), 3, {1, edge.Y}));
}

TEST_F(AirportRendererTest, StationWeatherIsQueuedWithTheLabelsOnly) {
  FakeWeather weather;
  renderer.setStationWeather(&weather);
  auto airport = makeAirport("EDXX", "TEST", CENTRE, {longRunway()});
  lookAt(0.3);
  // Three draws, one callback: the second draw of index 5 in the same pass adds nothing, and index
  // 4 has no weather.
  renderer.render2D(airport.get(), map, 5, false, false);
  renderer.render2D(airport.get(), map, 5, false, false);
  renderer.render2D(airport.get(), map, 4, false, false);
  ASSERT_EQ(map->callbacks.size(), 1u);
  EXPECT_EQ(map->callbacks[0].id, 5);
  EXPECT_EQ(map->callbacks[0].direction, 270);
  EXPECT_EQ(map->callbacks[0].callback, &weather);
}

TEST_F(AirportRendererTest, PrioritiesAndPreTests) {
  auto towered = makeAirport("EDDF", "FRANKFURT", CENTRE, {longRunway()});
  towered->towered = true;
  auto field = makeAirport("EDXX", "TEST", CENTRE, {longRunway()});
  EXPECT_EQ(renderer.getPriority(field.get()), 750);
  // A towered airport ranks ten above a plain one when a selection has to be made between them.
  EXPECT_EQ(renderer.getSelectPriority(towered.get()), 102530);
  EXPECT_EQ(renderer.getSelectPriority(field.get()), 102520);
  lookAt(1, 60);
  EXPECT_TRUE(renderer.isPotentiallyRenderable(1, map, summaryOf(*towered).data()));
  // The test before drawing works on the summary alone: at the zoom measure 60 it lets the towered
  // airport through and holds the plain one back.
  EXPECT_FALSE(renderer.isPotentiallyRenderable(1, map, summaryOf(*field).data()));
  // Drawn and pointed at by the same rule, targets by the plan and by the current procedure.
  field->privateUse = true;
  lookAt(1, 1);
  EXPECT_FALSE(renderer.isPotentiallyRenderable(3, map, summaryOf(*field).data()));
  // Being in the plan is enough for a private field to be drawn, but the pointer still misses it;
  // only as a target of the current procedure can it be pointed at.
  targets.plan.insert(3);
  EXPECT_TRUE(renderer.isPotentiallyRenderable(3, map, summaryOf(*field).data()));
  EXPECT_FALSE(renderer.isMouseOver2D(map, field.get(), 3, pixelOf(CENTRE)));
  targets.target.insert(3);
  EXPECT_TRUE(renderer.isMouseOver2D(map, field.get(), 3, pixelOf(CENTRE)));
  EXPECT_TRUE(renderer.hasSketch());
}

// The 3D view ------------------------------------------------------------------------------------

namespace {

class Airport3DTest : public AirportRendererTest {
 protected:
  Airport3DTest() {
    camera = device->getSceneManager()->addCameraSceneNode(nullptr, {0, 500, 0}, {0, 0, 1000});
    // No scene is drawn in these tests, so the camera's absolute position has to be updated by
    // hand after it is created or moved.
    camera->updateAbsolutePosition();
  }
  // The airport this far east of the view.
  std::unique_ptr<AirportElement> airportEast(double metres, std::vector<Runway> runways) {
    const ChartPosition at = Vector3df642ChartPosition(view.position, {metres, 0, 0});
    for (Runway& r : runways) {
      if (!r.threshold0Known) continue;
      // Takes each threshold's offset in metres from CENTRE and applies it at the new place, so
      // the runway keeps its length and bearing. A runway without a known first threshold is left
      // as it is.
      r.threshold0 = Vector3df642ChartPosition(at, ChartPosition2Vector3df64(CENTRE, r.threshold0, 0, 10000));
      r.threshold1 = Vector3df642ChartPosition(at, ChartPosition2Vector3df64(CENTRE, r.threshold1, 0, 10000));
    }
    auto airport = makeAirport("EDXX", "TEST", at, std::move(runways));
    // In feet: 1000 ft are the 304.8 m that the height checks below expect.
    airport->elevation = 1000;
    return airport;
  }
  // Returns primitives, not slabs: one slab counts as 2.
  irr::u32 slabsOf(AirportElement* airport, int index = 3) {
    return primitivesDrawnBy([&] { renderer.render3D(airport, &view, index); });
  }

  RecordingMap3D view;
  irr::scene::ICameraSceneNode* camera;
};

}  // namespace

TEST(AirportRunwayNumbers, TheNumberOfTheDesignatorElseOfTheBearing) {
  struct Case {
    const char* name0;
    double bearing;
    int texture;
  };
  // A number in the designator wins over the bearing, so "09" at 120 gives 9, and letters after it
  // are ignored. Without one the bearing is rounded to tens: 354.9 gives 35, while 356 gives 36,
  // which wraps to 0. "45" wraps likewise to 45 - 36 = 9.
  const Case cases[] = {{"09", 120, 9}, {"", 94, 9}, {"", 356, 0}, {"36", 0, 0}, {"27R", 90, 27},
                        {"9", 94, 9}, {"7L", 66, 7}, {"", 354.9, 35}, {"45", 0, 9}};
  for (const Case& c : cases) {
    Runway r = makeRunway(Runway::SOLID, 90, 3000, c.name0);
    EXPECT_EQ(AirportRenderer::runwayNumberIndex(r, c.bearing), c.texture) << c.name0 << " " << c.bearing;
  }
}

TEST_F(Airport3DTest, SlabsWithinReachLabelsWithinSight) {
  ASSERT_NE(renderer.getAirportMesh(), nullptr);
  ASSERT_NE(renderer.getAirportNode(), nullptr);
  auto near = airportEast(5000, {longRunway()});
  EXPECT_EQ(slabsOf(near.get()), 2u);
  ASSERT_EQ(view.labelDetails.size(), 1u);
  const RecordingMap3D::Label& label = view.labelDetails[0];
  EXPECT_EQ(label.text, L"EDXX");
  EXPECT_EQ(label.boxColour.color, 0xffc8c8c8u);
  EXPECT_EQ(label.textColour.color, 0xff000000u);
  EXPECT_TRUE(label.line);
  EXPECT_DOUBLE_EQ(label.labelAltitude, 304.8);
  EXPECT_NEAR(label.distance, 5000, 1);
  // The slab: 50 m wider than the runway, as long as it, its number from the designator.
  const irr::core::vector3df scale = renderer.getAirportNode()->getScale();
  // The runway is 150 ft wide, or 45.72 m, and with the extra 50 m the slab measures 95.72 m.
  EXPECT_NEAR(scale.X, 150 * 0.3048 + 50, 1e-3);
  EXPECT_EQ(scale.Y, 10);
  EXPECT_NEAR(scale.Z, calcDistance2(near->runways[0].threshold0, near->runways[0].threshold1), 0.5);
  EXPECT_EQ(renderer.getAirportMesh()->getMeshBuffer(0)->getMaterial().getTexture(0), renderer.getRunwayTexture(9));
  // The renderer draws the node itself. Left visible, it would also be painted whenever the scene
  // manager draws its nodes.
  EXPECT_FALSE(renderer.getAirportNode()->isVisible());

  auto far = airportEast(20000, {longRunway()});
  EXPECT_EQ(slabsOf(far.get()), 0u);
  // The labels add up over the draws. At 20 km the airport still gets one, making two, but no
  // slab; at 25.1 km it gets neither, and the total stays at two.
  EXPECT_EQ(view.labels.size(), 2u);
  auto outOfSight = airportEast(25100, {longRunway()});
  EXPECT_EQ(slabsOf(outOfSight.get()), 0u);
  EXPECT_EQ(view.labels.size(), 2u);
}

TEST_F(Airport3DTest, CoincidingThresholdsGiveASlabOfTenMetres) {
  // Both thresholds lie on the same point and the length is 0, so the distance between the ends
  // would give a slab scaled to nothing.
  auto airport = airportEast(3000, {placeRunway(makeRunway(Runway::SOLID, 90, 0, "09"), CENTRE, CENTRE)});
  slabsOf(airport.get());
  EXPECT_EQ(renderer.getAirportNode()->getScale().Z, 10);
}

TEST_F(Airport3DTest, OnTheRunwayTheSlabStaysBelowTheEye) {
  camera->setPosition({0, 200, 0});
  camera->updateAbsolutePosition();
  auto airport = airportEast(0, {longRunway()});
  slabsOf(airport.get());
  // The airport lies at 304.8 m, the eye at 200 m.
  EXPECT_EQ(renderer.getAirportNode()->getPosition().Y, 199);
  auto away = airportEast(8000, {longRunway()});
  slabsOf(away.get());
  // At 8 km the eye is no longer over the runway, and the slab keeps its true height even though
  // that is above the eye.
  EXPECT_NEAR(renderer.getAirportNode()->getPosition().Y, 304.8, 1e-3);
}

TEST_F(Airport3DTest, KindsTheViewHidesKeepTheirRunwaysButLoseTheirLabel) {
  auto field = airportEast(5000, {longRunway()});
  // A private field fails the test for the label but not the one for the slab; becoming a
  // procedure target brings the label back.
  field->privateUse = true;
  EXPECT_EQ(slabsOf(field.get()), 2u);
  EXPECT_TRUE(view.labels.empty());
  targets.target.insert(3);
  slabsOf(field.get());
  EXPECT_EQ(view.labels.size(), 1u);

  // A helipad without runways has no slab to draw, so the label is the only sign of it. The total
  // stays at one until index 4 becomes a target, which lets it pass the early test as well.
  auto helipad = airportEast(5000, {});
  helipad->heliport = true;
  EXPECT_FALSE(renderer.isPotentiallyRenderable3D(4, &view, summaryOf(*helipad).data()));
  EXPECT_EQ(slabsOf(helipad.get(), 4), 0u);
  EXPECT_EQ(view.labels.size(), 1u);
  targets.target.insert(4);
  EXPECT_TRUE(renderer.isPotentiallyRenderable3D(4, &view, summaryOf(*helipad).data()));
  slabsOf(helipad.get(), 4);
  EXPECT_EQ(view.labels.size(), 2u);
  EXPECT_TRUE(renderer.isPotentiallyRenderable3D(3, &view, summaryOf(*field).data()));
}
