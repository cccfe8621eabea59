/*
 * Checks how an airspace is picked by a tap on the map. The first tests cover the geometry on
 * plain screen points: counting where a ray crosses an outline, deciding inside or outside from
 * several rays, and telling whether an outline enters the view. The others give AirspaceRenderer
 * real airspaces and pixels computed from map positions, and check that these steps, the options
 * and the outline together give the right pick.
 */
#include "AirspaceRenderer.h"
#include "ChartRenderTesting.h"
#include "screenPolygons.h"

using irr::core::line2df;
using irr::core::vector2df;

namespace {

// Corners are given in order around the outline, and the last is not a repeat of the first: the
// closing edge is implied.
Points2D pointsOf(std::initializer_list<vector2df> list) {
  Points2D points;
  for (const vector2df& p : list) points.push_back(p);
  return points;
}

const Points2D SQUARE = pointsOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
// The square without its upper-right quarter.
const Points2D ELL = pointsOf({{0, 0}, {50, 0}, {50, 50}, {100, 50}, {100, 100}, {0, 100}});

class AirspacePointerTest : public ChartRenderTest {
 protected:
  AirspacePointerTest() : renderer(&context, render) {}

  // The pixel of a position on the panel.
  irr::core::vector2d<int> pixelOf(ChartPosition p) { return map->calcScreenCoordinates(p.longitude, p.latitude, false); }

  AirspaceRenderer renderer;
};

}  // namespace

TEST(ScreenPolygons, CrossingsOfOneRay) {
  struct Case {
    const char* name;
    line2df ray;
    int crossings;
  };
  // A ray through a corner meets two edges but must count once, or a point inside would seem to be
  // outside. The corner touched from outside also counts 1, an odd number for a ray that never
  // enters. One ray can thus mislead, which is why the inside test asks three.
  const Case cases[] = {
      {"out through an edge", {50, 50, 200, 50}, 1},
      {"in and out again", {-50, 50, 150, 50}, 2},
      {"out through the vertex of two edges", {50, 50, 150, 150}, 1},
      {"out through vertex 0, between the last edge and the first", {50, 50, -50, -50}, 1},
      {"touching a corner from outside", {0, 200, 200, 0}, 1},
      {"missing it", {150, 0, 150, 100}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(countRayCrossings(SQUARE, c.ray), c.crossings);
  }
}

TEST(ScreenPolygons, InsideByTwoOfThreeRays) {
  // 141.4 is the diagonal of the 100 by 100 box, the longest distance between two of its points.
  EXPECT_TRUE(isInsideScreenPolygon(SQUARE, {50, 50}, 141.4f));
  EXPECT_TRUE(isInsideScreenPolygon(ELL, {25, 75}, 141.4f));
  EXPECT_TRUE(isInsideScreenPolygon(ELL, {75, 75}, 141.4f));
  EXPECT_FALSE(isInsideScreenPolygon(ELL, {75, 25}, 141.4f)) << "in the notch";
  EXPECT_FALSE(isInsideScreenPolygon(SQUARE, {150, 50}, 141.4f));
  // Two points enclose nothing, even though the tested point lies right on the line between them.
  EXPECT_FALSE(isInsideScreenPolygon(pointsOf({{0, 0}, {100, 100}}), {50, 50}, 141.4f));
}

TEST(ScreenPolygons, ReachingIntoTheView) {
  EXPECT_TRUE(reachesIntoRectangle(SQUARE, 50, 50)) << "a vertex inside";
  // No corner lies in the 100 by 100 view, but the edge at y = 20 runs through it. Moved up to y =
  // -10, as in the next check, the same outline surrounds the view without entering it.
  EXPECT_TRUE(reachesIntoRectangle(pointsOf({{-10, 20}, {500, 20}, {500, 500}, {-10, 500}}), 100, 100))
      << "an edge across the view";
  EXPECT_FALSE(reachesIntoRectangle(pointsOf({{-10, -10}, {500, -10}, {500, 500}, {-10, 500}}), 100, 100))
      << "around the whole view";
  EXPECT_FALSE(reachesIntoRectangle(pointsOf({{200, 200}, {300, 200}, {300, 300}}), 100, 100));
}

TEST_F(AirspacePointerTest, PickedInsideItsOutline) {
  AirspaceElement zone = makeAirspace("D", 0, 2500, squareAround(CENTRE, 0.1));
  EXPECT_TRUE(renderer.isMouseOver2D(map, &zone, 1, pixelOf(CENTRE)));
  // The square reaches 0.1 degrees from the centre to each side, so 8.09 is just inside its east
  // edge and 8.11 just outside.
  EXPECT_TRUE(renderer.isMouseOver2D(map, &zone, 1, pixelOf({8.09, 50.09})));
  EXPECT_FALSE(renderer.isMouseOver2D(map, &zone, 1, pixelOf({8.11, 50})));
  // Not drawn, not picked.
  map->effectiveOptions.airspaces = false;
  EXPECT_FALSE(renderer.isMouseOver2D(map, &zone, 1, pixelOf(CENTRE)));
}

TEST_F(AirspacePointerTest, NothingWithoutAnArea) {
  // The line from corner to corner passes through the centre, so the tap hits it exactly and is
  // still refused.
  AirspaceElement line = makeAirspace("D", 0, 2500, {{7.9, 49.9}, {8.1, 50.1}});
  EXPECT_FALSE(renderer.isMouseOver2D(map, &line, 1, pixelOf(CENTRE)));
}

// An airspace around the whole view is not picked, so a tap finds the smaller ones inside it.
TEST_F(AirspacePointerTest, AnAirspaceAroundTheWholeViewIsNotPicked) {
  AirspaceElement around = makeAirspace("E", 0, 2500, squareAround(CENTRE, 5));
  // Its west edge lies at 8.6 - 1 = 7.6 degrees, inside the view and west of the tap at the
  // centre, so the tap is within the airspace and the outline is visible.
  AirspaceElement reaching = makeAirspace("E", 0, 2500, squareAround({8.6, 50}, 1));
  AirspaceElement inside = makeAirspace("D", 0, 2500, squareAround(CENTRE, 0.1));
  const irr::core::vector2d<int> tap = pixelOf(CENTRE);
  EXPECT_FALSE(renderer.isMouseOver2D(map, &around, 1, tap));
  EXPECT_TRUE(renderer.isMouseOver2D(map, &reaching, 2, tap)) << "its west edge crosses the view";
  EXPECT_TRUE(renderer.isMouseOver2D(map, &inside, 3, tap));
}
