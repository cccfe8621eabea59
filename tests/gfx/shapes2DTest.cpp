/*
 * Checks the builders of 2D geometry: bands along outlines, the clean-up of point lists before
 * that, arcs, circles, a round-ended bar and a nine-patch rectangle. Small helpers turn mesh
 * buffers into plain points and index lists, so that expected shapes can be written as literals.
 * Coordinates are pixels with y growing downward, which decides what counts as above and as
 * counter-clockwise. Output lists and buffers are reused between calls in several tests, so a
 * builder must replace old content, and a refused call must leave its output empty.
 */
#include "shapes2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace irr;

namespace {

Points2D points(std::initializer_list<core::vector2df> list) {
  Points2D result;
  for (const core::vector2df& p : list) result.push_back(p);
  return result;
}

core::vector2df position(const MeshBuffer2D& buffer, u32 i) {
  const core::vector3df& p = buffer.Vertices[i].Pos;
  return {p.X, p.Y};
}

std::vector<u16> indices(const MeshBuffer2D& buffer) {
  // Copies the index range into a vector so that tests can compare it whole or cut out the six
  // indices of one segment.
  return std::vector<u16>(buffer.Indices.const_pointer(), buffer.Indices.const_pointer() + buffer.Indices.size());
}

void expectPoint(const core::vector2df& actual, f32 x, f32 y, f32 tolerance = 1e-3f) {
  EXPECT_NEAR(actual.X, x, tolerance);
  EXPECT_NEAR(actual.Y, y, tolerance);
}

void expectSame(const Points2D& actual, const Points2D& expected) {
  // A failed ASSERT returns from this helper only, which keeps the loop from reading past the
  // shorter list; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (u32 i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    expectPoint(actual[i], expected[i].X, expected[i].Y);
  }
}

const video::SColor RED(255, 255, 0, 0);

}  // namespace

// The normal points down the screen for a band running right; ratio is the share on the other side.
TEST(OutlineBand, StraightLineLiesAcrossThePointsByRatio) {
  // For a width of 10 the edges lie at -10 * ratio and 10 * (1 - ratio): a ratio of 0.25 gives
  // -2.5 and 7.5.
  struct Case { f32 ratio, top, bottom; };
  for (const Case c : {Case{0.5f, -5, 5}, Case{0.0f, 0, 10}, Case{1.0f, -10, 0}, Case{0.25f, -2.5f, 7.5f}}) {
    SCOPED_TRACE(c.ratio);
    MeshBuffer2D band;
    // The 0.01 scales distance along the line into the texture coordinate u, so the far end has
    // 100 * 0.01 = 1.
    ASSERT_TRUE(buildOutlineBand(band, points({{0, 0}, {100, 0}}), RED, 10, 0.01f, false, c.ratio, true));
    ASSERT_EQ(band.getVertexCount(), 4u);
    // Vertices come in pairs, one for each edge of the band. The two triangles of a segment share
    // the diagonal from 0 to 3.
    EXPECT_EQ(indices(band), (std::vector<u16>{0, 2, 3, 0, 3, 1}));
    expectPoint(position(band, 0), 0, c.top);
    expectPoint(position(band, 1), 0, c.bottom);
    expectPoint(position(band, 2), 100, c.top);
    expectPoint(position(band, 3), 100, c.bottom);
    EXPECT_EQ(band.Vertices[0].TCoords, core::vector2df(0, 0));
    EXPECT_EQ(band.Vertices[1].TCoords, core::vector2df(0, 1));
    EXPECT_FLOAT_EQ(band.Vertices[3].TCoords.X, 1.0f);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(band.Vertices[i].Pos.Z, 1.0f);
      EXPECT_EQ(band.Vertices[i].Normal, core::vector3df(0, 0, -1));
      EXPECT_EQ(band.Vertices[i].Color, RED);
    }
  }
}

TEST(OutlineBand, ClosedSquareContinuousMitersCornersAndRepeatsTheStart) {
  MeshBuffer2D band;
  const Points2D square = points({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  ASSERT_TRUE(buildOutlineBand(band, square, RED, 10, 0.5f, true, 0.0f, true));
  // Four corners and the repeated start make five pairs of vertices; four segments of two
  // triangles make 24 indices.
  ASSERT_EQ(band.getVertexCount(), 10u);
  EXPECT_EQ(band.getIndexCount(), 24u);
  // With ratio 0 the band lies inside this square: its far edge meets at the miter points.
  expectPoint(position(band, 1), 10, 10);
  expectPoint(position(band, 3), 90, 10);
  expectPoint(position(band, 5), 90, 90);
  expectPoint(position(band, 7), 10, 90);
  // The closing pair has the positions of the first pair but another u, 200 instead of 0. One
  // shared pair could not carry both, and the texture would run backwards over the last segment.
  EXPECT_EQ(band.Vertices[8].Pos, band.Vertices[0].Pos);
  EXPECT_EQ(band.Vertices[9].Pos, band.Vertices[1].Pos);
  EXPECT_FLOAT_EQ(band.Vertices[8].TCoords.X, 4 * 100 * 0.5f);
  EXPECT_FLOAT_EQ(band.Vertices[4].TCoords.X, 2 * 100 * 0.5f);
  const std::vector<u16> all = indices(band);
  EXPECT_EQ(std::vector<u16>(all.end() - 6, all.end()), (std::vector<u16>{6, 8, 9, 6, 9, 7}));
}

TEST(OutlineBand, SegmentedLayoutGivesEverySegmentItsOwnVertices) {
  MeshBuffer2D band;
  const Points2D square = points({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  ASSERT_TRUE(buildOutlineBand(band, square, RED, 10, 1.0f, true, 0.5f, false));
  // Four vertices for each of four segments. Neighbouring segments share none, so both sides of a
  // corner can have their own u.
  ASSERT_EQ(band.getVertexCount(), 16u);
  ASSERT_EQ(band.getIndexCount(), 24u);
  const std::vector<u16> all = indices(band);
  EXPECT_EQ(std::vector<u16>(all.begin() + 6, all.begin() + 12), (std::vector<u16>{4, 6, 7, 4, 7, 5}));
  // u is the distance along the outline corrected by the miter offsets projected onto the segment.
  expectPoint(position(band, 0), -5, -5);
  // The mitre corners of the start lie at (-5, -5) and (5, 5). Projected onto the first segment,
  // which runs right, they are -5 and 5 away from its start, and that becomes u.
  EXPECT_FLOAT_EQ(band.Vertices[0].TCoords.X, -5);
  EXPECT_FLOAT_EQ(band.Vertices[1].TCoords.X, 5);
  expectPoint(position(band, 2), 105, -5);
  EXPECT_FLOAT_EQ(band.Vertices[2].TCoords.X, 105);
  EXPECT_FLOAT_EQ(band.Vertices[3].TCoords.X, 95);
  // The closing segment runs up the left side and ends at the start with u past the full length.
  expectPoint(position(band, 14), -5, -5);
  // The outline is 400 long, and the outer mitre corner reaches 5 beyond its end, the inner one
  // stops 5 short.
  EXPECT_FLOAT_EQ(band.Vertices[14].TCoords.X, 405);
  EXPECT_FLOAT_EQ(band.Vertices[15].TCoords.X, 395);

  // Built into the buffer of the square above, whose contents must be gone. Two open segments use
  // the vertices 0 to 7; the buffer holds ten, and no index refers to the last two.
  ASSERT_TRUE(buildOutlineBand(band, points({{0, 0}, {50, 0}, {50, 50}}), RED, 4, 1.0f, false, 0.5f, false));
  EXPECT_EQ(band.getVertexCount(), 10u);
  const std::vector<u16> used = indices(band);
  EXPECT_EQ(used.size(), 12u);
  EXPECT_EQ(*std::max_element(used.begin(), used.end()), 7);
}

TEST(OutlineBand, TooFewPointsOrTooManyVerticesLeaveTheBufferEmpty) {
  struct Case { u32 count; bool continuous, closed, built; };
  // Indices are 16 bits wide, so 65536 vertices are the most a band may have. Continuous bands
  // need two per point plus two when closed: 32768 open points fit, 32768 closed ones need 65538.
  // Segmented bands need four per segment, and an open one also the spare pair seen in the test
  // above: 16385 points give 4 * 16384 + 2 = 65538.
  for (const Case c : {Case{0, true, false, false}, Case{1, true, true, false}, Case{32768, true, false, true},
                       Case{32769, true, false, false}, Case{32767, true, true, true}, Case{32768, true, true, false},
                       Case{16384, false, true, true}, Case{16385, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.count << (c.continuous ? " continuous" : " segmented")
                                    << (c.closed ? " closed" : " open"));
    Points2D line;
    for (u32 i = 0; i < c.count; ++i) line.push_back(core::vector2df(i * 10.0f, (i % 2) * 10.0f));
    MeshBuffer2D band;
    // A vertex left from before shows that a refused build clears the buffer.
    band.Vertices.push_back(video::S3DVertex());
    EXPECT_EQ(buildOutlineBand(band, line, RED, 2, 1, c.closed, 0.5f, c.continuous), c.built);
    EXPECT_EQ(band.getVertexCount() > 0, c.built);
    EXPECT_EQ(band.getIndexCount() > 0, c.built);
  }
}

TEST(PreprocessPoly, CutsOnlyCornersSharperThanARightAngle) {
  Points2D out;
  const Points2D right = points({{0, 0}, {100, 0}, {100, 100}});
  preprocessPoly(right, out, 10, 0.5f, false);
  expectSame(out, right);

  // The divisor converts degrees to radians. An 89-degree corner is just sharp enough to be cut,
  // while the right angle above passes through unchanged.
  const f64 a = 89.0 / 57.29577950560105;
  const core::vector2df corner(100, 0);
  // Unit vector that leaves the corner at the angle a from the direction back to the first point,
  // (-1, 0).
  const core::vector2df g(static_cast<f32>(-std::cos(a)), static_cast<f32>(std::sin(a)));
  preprocessPoly(points({{0, 0}, corner, corner + g * 100}), out, 10, 0.5f, false);
  // Half the width divided by the tangent of half the angle, here about 5.09. A point is put in at
  // this distance on both sides, and the corner itself stays.
  const f32 d = static_cast<f32>(5.0 / std::tan(a / 2));
  expectSame(out, points({{0, 0}, {100 - d, 0}, corner, corner + g * d, corner + g * 100}));
}

// A 60-degree corner of a band 10 wide is cut d = 5 / tan(30 degrees) before and after its point; a
// neighbour closer than that changes what is cut.
TEST(PreprocessPoly, SharpCornerNearItsNeighbours) {
  const f32 d = static_cast<f32>(5.0 / std::tan(30.0 / 57.29577950560105));
  const core::vector2df g(-0.5f, static_cast<f32>(std::sqrt(0.75)));  // 60 degrees from (-1, 0)
  const core::vector2df corner(100, 0);
  struct Case { const char* name; Points2D in; bool closed; Points2D out; };
  // Here d is about 8.66. A previous point only 5 away suppresses both cuts. A next point 5 away
  // suppresses just the cut after the corner. A next point 0.05 away is under a hundredth of the
  // width and is dropped altogether. The closed triangle has sides of 100 and three sharp corners,
  // so each of them yields three points, beginning with the cut on the edge that comes from the
  // last point.
  const Case cases[] = {
      {"previous point within the cut", points({{95, 0}, corner, corner + g * 100}), false,
       points({{95, 0}, corner, corner + g * 100})},
      {"next point within the cut is taken as it is", points({{0, 0}, corner, corner + g * 5, {50, 50}}), false,
       points({{0, 0}, {100 - d, 0}, corner, corner + g * 5, {50, 50}})},
      {"next point too close to keep", points({{0, 0}, corner, corner + g * 0.05f}), false,
       points({{0, 0}, {100 - d, 0}, corner})},
      // Closed: the first corner's previous point is the last one.
      {"closed triangle", points({corner, corner + g * 100, {0, 0}}), true,
       points({{100 - d, 0}, corner, corner + g * d, corner + g * (100 - d), corner + g * 100,
               corner + g * 100 + core::vector2df(-0.5f, -g.Y) * d, core::vector2df(0.5f, g.Y) * d, {0, 0},
               {d, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Points2D out;
    preprocessPoly(c.in, out, 10, 0.5f, c.closed);
    expectSame(out, c.out);
  }
}

TEST(PreprocessPoly, DropsPointsCloserThanAHundredthOfTheWidth) {
  Points2D out;
  // At width 10 the limit is 0.1, and (100.05, 0) is only 0.05 from the point kept before it.
  preprocessPoly(points({{0, 0}, {100, 0}, {100.05f, 0}, {200, 0}}), out, 10, 0.5f, false);
  expectSame(out, points({{0, 0}, {100, 0}, {200, 0}}));
  // A single point gives an empty result, also when the list still holds an earlier one.
  preprocessPoly(points({{5, 5}}), out, 10, 0.5f, true);
  EXPECT_EQ(out.size(), 0u);
}

TEST(OptimizePolygon, RemovesPointsThatAddNothing) {
  struct Case { Points2D in; bool closed; Points2D out; };
  // Open lists keep both ends. Closed ones are checked around the corner too, but two points stay
  // two points. In the last case the bend at (10, 3), from a slope of 1 in 9 to level, is enough
  // to be kept at the tolerance of 1.
  const std::vector<Case> cases = {
      {points({}), false, points({})},
      {points({{0, 0}, {1, 0}}), false, points({{0, 0}, {1, 0}})},
      {points({{0, 0}, {1, 0}}), true, points({{0, 0}, {1, 0}})},
      {points({{0, 0}, {50, 0}, {100, 0}}), false, points({{0, 0}, {100, 0}})},
      {points({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}), true,
       points({{0, 0}, {100, 0}, {100, 100}, {0, 100}})},
      {points({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), true, points({{0, 0}, {100, 0}, {100, 100}, {0, 100}})},
      // Removing the spike at (20, 0) leaves (19, 3) on a straight line: it goes as well.
      {points({{1, 2}, {10, 3}, {19, 3}, {20, 0}, {20, 3}}), false, points({{1, 2}, {10, 3}, {20, 3}})},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // optimizePolygon edits its argument in place, hence the copy.
    Points2D p = cases[i].in;
    optimizePolygon(p, 1.0f, cases[i].closed);
    expectSame(p, cases[i].out);
  }
}

TEST(ArcPoints, RunFromStartForwardToEndInEvenSteps) {
  Points2D p;
  ASSERT_TRUE(calcArcPoints(p, {100, 100}, 10, 0, 90, 5));
  // The number of points is the sweep divided by the wanted step, truncated, plus the two ends: 90
  // / 5 + 2 = 20. They leave 19 equal gaps of about 4.74 degrees, slightly less than the 5 asked
  // for.
  ASSERT_EQ(p.size(), 20u);
  expectPoint(p[0], 90, 100);    // 0 degrees: left of the centre
  expectPoint(p[19], 100, 90);   // 90 degrees: above it
  const f64 step = 90.0 / 19 / 57.29577950560105;
  expectPoint(p[1], static_cast<f32>(100 - 10 * std::cos(step)), static_cast<f32>(100 - 10 * std::sin(step)));

  // Across 0 degrees the short way; the other way round the long way.
  ASSERT_TRUE(calcArcPoints(p, {0, 0}, 10, 350, 10, 30));
  ASSERT_EQ(p.size(), 2u);
  ASSERT_TRUE(calcArcPoints(p, {0, 0}, 10, 10, 350, 30));
  EXPECT_EQ(p.size(), 13u);  // 340 / 30 truncates to 11 steps between the ends
  ASSERT_TRUE(calcArcPoints(p, {0, 0}, 10, -90, 0, 10));
  EXPECT_EQ(p.size(), 11u);
  // -90 degrees lies below the centre, the opposite of 90.
  expectPoint(p[0], 0, 10);

  // A step of zero or less is refused and the points of the previous call are removed.
  EXPECT_FALSE(calcArcPoints(p, {0, 0}, 10, 0, 90, 0));
  EXPECT_EQ(p.size(), 0u);
  EXPECT_FALSE(calcArcPoints(p, {0, 0}, 10, 0, 90, -1));
  // This step would ask for some 359 million points.
  EXPECT_FALSE(calcArcPoints(p, {0, 0}, 10, 0, 359, 1e-6f));
  EXPECT_EQ(p.size(), 0u);
  // Angles that are no numbers give no step count to work with.
  EXPECT_FALSE(calcArcPoints(p, {0, 0}, 10, std::nanf(""), 90, 5));
  EXPECT_FALSE(calcArcPoints(p, {0, 0}, 10, 0, INFINITY, 5));
  EXPECT_EQ(p.size(), 0u);
}

TEST(CirclePoints, StartAtTheTopAndTurnCounterClockwise) {
  Points2D p;
  calcCirclePoints(p, {50, 50}, 10, 4);
  // Steps of 90 degrees from the top: left, bottom, right.
  expectSame(p, points({{50, 40}, {40, 50}, {50, 60}, {60, 50}}));
  // Fewer than three points make no circle, and the list is emptied.
  calcCirclePoints(p, {50, 50}, 10, 2);
  EXPECT_EQ(p.size(), 0u);
}

TEST(RoundLoadingBar, OutlineHasRoundEndsAndIsCutAtTheLimit) {
  Points2D p;
  // The bar is 20 high, so its ends are half circles of radius 10 around (100, 30) and (20, 30).
  // Each gets 180 points, the right end first, which is why the quarter points are found at
  // multiples of 90.
  calcRoundLoadingBar(p, core::rect<s32>(10, 20, 110, 40), 110);
  ASSERT_EQ(p.size(), 360u);
  expectPoint(p[0], 100, 40);    // bottom of the right end
  expectPoint(p[90], 110, 30);   // its rightmost point
  expectPoint(p[180], 20, 20);   // top of the left end
  expectPoint(p[270], 10, 30);   // its leftmost point

  calcRoundLoadingBar(p, core::rect<s32>(10, 20, 110, 40), 15);
  // The limit at x = 15 does not change the number of points; those further right are brought back
  // to it instead of being dropped.
  ASSERT_EQ(p.size(), 360u);
  for (u32 i = 0; i < p.size(); ++i) EXPECT_LE(p[i].X, 15.0f);
  expectPoint(p[270], 10, 30);
}

TEST(RectWithCorner, NinePatchAroundTheInnerRectangle) {
  MeshBuffer2D mesh;
  buildRectWithCorner(mesh, core::rect<f32>(10, 10, 90, 40), 0.25f, 10, RED);
  ASSERT_EQ(mesh.getVertexCount(), 16u);
  // Nine quads of six indices share 16 vertices: only the four corner quads have their own, and
  // the edges and the middle reuse them.
  ASSERT_EQ(mesh.getIndexCount(), 54u);
  const core::aabbox3df& box = mesh.getBoundingBox();
  EXPECT_EQ(box.MinEdge, core::vector3df(0, 0, 1));
  EXPECT_EQ(box.MaxEdge, core::vector3df(100, 50, 1));
  // Corner quads: position and texture corner of each quad's upper-left and lower-right vertex.
  struct Corner { u32 first; f32 x, y, u, v, x2, y2, u2, v2; };
  // The corner size of 10 surrounds the inner rectangle, so the outside runs from (0, 0) to (100,
  // 50). The texture share of 0.25 does the same in texture space: corners cover 0 to 0.25 and
  // 0.75 to 1.
  for (const Corner c : {Corner{0, 0, 0, 0, 0, 10, 10, 0.25f, 0.25f}, Corner{4, 90, 0, 0.75f, 0, 100, 10, 1, 0.25f},
                         Corner{8, 0, 40, 0, 0.75f, 10, 50, 0.25f, 1}, Corner{12, 90, 40, 0.75f, 0.75f, 100, 50, 1, 1}}) {
    SCOPED_TRACE(c.first);
    expectPoint(position(mesh, c.first), c.x, c.y);
    expectPoint(mesh.Vertices[c.first].TCoords, c.u, c.v);
    expectPoint(position(mesh, c.first + 3), c.x2, c.y2);
    expectPoint(mesh.Vertices[c.first + 3].TCoords, c.u2, c.v2);
  }
  const std::vector<u16> all = indices(mesh);
  EXPECT_EQ(std::vector<u16>(all.begin(), all.begin() + 6), (std::vector<u16>{0, 3, 1, 0, 2, 3}));
  // The middle quad comes last and takes one vertex from each corner quad, 3, 6, 9 and 12, in the
  // same winding as the first quad.
  EXPECT_EQ(std::vector<u16>(all.end() - 6, all.end()), (std::vector<u16>{3, 12, 6, 3, 9, 12}));
}
