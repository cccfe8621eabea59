/*
 * Checks splitting polygons into triangles, the two point-in-triangle tests, and cutting lines to
 * a rectangle. Triangulate::Process appends three corners per triangle to an array whose capacity
 * the caller reserves beforehand; it reports failure instead of growing that array. The polygon
 * tests therefore build a contour, reserve a result and then judge the triangles by count, area
 * and position. The two point tests differ on purpose in these checks: one counts edges as inside,
 * the other does not.
 */
#include "Triangulate.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using irr::core::vector2df;
using Contour = Triangulate::Contour;

namespace {

Contour contourOf(const std::vector<vector2df>& points) {
  Contour c;
  for (const auto& p : points) c.push_back(p);
  return c;
}

// Result array with room for every triangle of an n-corner polygon, as callers prepare it.
Contour resultFor(const Contour& contour) {
  Contour result;
  // A polygon of n corners splits into n - 2 triangles, so the six-cornered L gets 3 * 4 = 12
  // places. Below three corners the size is not used, as the unsigned subtraction would wrap; room
  // for one triangle is reserved, so a failure there is not caused by lack of space.
  result.reallocate(3 * (contour.size() > 2 ? contour.size() - 2 : 1));
  return result;
}

// Half the absolute cross product, so the order of the corners does not matter: (0,0), (4,0),
// (0,3) gives |4 * 3 - 0 * 0| / 2 = 6.
float triangleArea(const vector2df& a, const vector2df& b, const vector2df& c) {
  return std::fabs((b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X)) / 2.0f;
}

const std::vector<vector2df> SQUARE_CCW = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const std::vector<vector2df> SQUARE_CW = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
const std::vector<vector2df> TRIANGLE = {{0, 0}, {4, 0}, {0, 3}};
// An L: the notch is the square (1..2, 1..2).
const std::vector<vector2df> L_SHAPE = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

}  // namespace

TEST(Triangulate, AreaSignFollowsOrientation) {
  // The sign is positive for counter-clockwise corners, with y pointing up, and negative for the
  // reverse order.
  EXPECT_FLOAT_EQ(Triangulate::Area(contourOf(SQUARE_CCW)), 4.0f);
  EXPECT_FLOAT_EQ(Triangulate::Area(contourOf(SQUARE_CW)), -4.0f);
  EXPECT_FLOAT_EQ(Triangulate::Area(contourOf(L_SHAPE)), 3.0f);
  EXPECT_FLOAT_EQ(Triangulate::Area(Contour()), 0.0f);
}

TEST(Triangulate, SimplePolygonsAreCoveredExactly) {
  struct Case {
    const char* name;
    std::vector<vector2df> corners;
    unsigned int triangles;
    float area;
  };
  const Case cases[] = {
      {"square counter-clockwise", SQUARE_CCW, 2, 4.0f},
      {"square clockwise", SQUARE_CW, 2, 4.0f},
      {"triangle", TRIANGLE, 1, 6.0f},
      {"L with a reflex corner", L_SHAPE, 4, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Contour contour = contourOf(c.corners);
    Contour result = resultFor(contour);
    ASSERT_TRUE(Triangulate::Process(contour, result));
    ASSERT_EQ(result.size(), 3 * c.triangles);
    float covered = 0.0f;
    for (unsigned int t = 0; t < result.size(); t += 3) {
      covered += triangleArea(result[t], result[t + 1], result[t + 2]);
      // Every triangle is made of the polygon's own corners and is not degenerate.
      EXPECT_GT(triangleArea(result[t], result[t + 1], result[t + 2]), 0.0f);
    }
    // Triangles that cover exactly the polygon's area and stay inside it do not overlap or spill out.
    EXPECT_FLOAT_EQ(covered, c.area);
  }
}

TEST(Triangulate, LShapeLeavesTheNotchUncovered) {
  const Contour contour = contourOf(L_SHAPE);
  Contour result = resultFor(contour);
  ASSERT_TRUE(Triangulate::Process(contour, result));
  const vector2df insideNotch(1.5f, 1.5f);
  // This point lies on no line through two corners of the L, so no cut can run through it. That
  // matters because isPointInTriangle counts edges as outside.
  const vector2df insideL(0.3f, 1.6f);
  bool lCovered = false;
  for (unsigned int t = 0; t < result.size(); t += 3) {
    EXPECT_FALSE(isPointInTriangle(insideNotch, result[t], result[t + 1], result[t + 2]));
    lCovered = lCovered || isPointInTriangle(insideL, result[t], result[t + 1], result[t + 2]);
  }
  EXPECT_TRUE(lCovered);
}

TEST(Triangulate, TriangleComesBackAsItself) {
  const Contour contour = contourOf(TRIANGLE);
  Contour result = resultFor(contour);
  ASSERT_TRUE(Triangulate::Process(contour, result));
  ASSERT_EQ(result.size(), 3u);
  for (const vector2df& corner : TRIANGLE) {
    bool found = false;
    // The corner order in the result is left open, so each corner is searched for in all three
    // places.
    for (unsigned int i = 0; i < 3; ++i) found = found || result[i] == corner;
    EXPECT_TRUE(found) << corner.X << "," << corner.Y;
  }
}

TEST(Triangulate, UnusablePolygonsFail) {
  struct Case {
    const char* name;
    std::vector<vector2df> corners;
  };
  // The two halves of the bow tie have opposite orientation and cancel to a signed area of 0, as
  // do the collinear and repeated points.
  const Case cases[] = {
      {"no corners", {}},
      {"two corners", {{0, 0}, {1, 1}}},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"one point repeated", {{1, 1}, {1, 1}, {1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Contour contour = contourOf(c.corners);
    Contour result = resultFor(contour);
    EXPECT_FALSE(Triangulate::Process(contour, result));
  }
}

TEST(Triangulate, ResultIsAppendedAndNeverGrown) {
  const Contour contour = contourOf(SQUARE_CCW);

  Contour none;  // no capacity at all: the first ear found stops the work
  EXPECT_FALSE(Triangulate::Process(contour, none));
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.allocated_size(), 0u);

  Contour oneTriangle;  // room for one triangle of two: that one stays
  oneTriangle.reallocate(3);
  EXPECT_FALSE(Triangulate::Process(contour, oneTriangle));
  // The call fails but leaves the first triangle behind, so a false return does not mean that the
  // array is unchanged.
  EXPECT_EQ(oneTriangle.size(), 3u);
  EXPECT_EQ(oneTriangle.allocated_size(), 3u);

  Contour appended;  // earlier content is kept
  // One existing point plus two triangles: 1 + 6 = 7, exactly the room needed.
  appended.reallocate(7);
  appended.push_back(vector2df(9, 9));
  EXPECT_TRUE(Triangulate::Process(contour, appended));
  ASSERT_EQ(appended.size(), 7u);
  EXPECT_EQ(appended[0], vector2df(9, 9));
}

TEST(Triangulate, SnipRejectsReflexCornersAndEnclosedCorners) {
  const Contour l = contourOf(L_SHAPE);
  // Snip reaches the corners through this index list; here it names them in their own order, so
  // positions and corner numbers agree.
  const int V[] = {0, 1, 2, 3, 4, 5};
  EXPECT_TRUE(Triangulate::Snip(l, 0, 1, 2, 6, V));   // convex corner with nothing inside
  // The cross product at (2,1), (1,1), (1,2) is -1; in a counter-clockwise contour a negative
  // value marks a reflex corner.
  EXPECT_FALSE(Triangulate::Snip(l, 2, 3, 4, 6, V));  // the reflex corner of the notch

  const Contour collinear = contourOf({{0, 0}, {1, 0}, {2, 0}, {1, 1}});
  // These three corners enclose no area, so cutting them off would give a degenerate triangle.
  EXPECT_FALSE(Triangulate::Snip(collinear, 0, 1, 2, 4, V));

  const Contour arrow = contourOf({{0, 0}, {4, 0}, {0, 4}, {1, 1}});  // (1, 1) lies inside the first three
  EXPECT_FALSE(Triangulate::Snip(arrow, 0, 1, 2, 4, V));
}

TEST(Triangulate, InsideTriangleCountsEdgesAsInside) {
  // Counter-clockwise triangle (0,0), (4,0), (0,4).
  struct Case {
    float x, y;
    bool inside;
  };
  // The sloping edge is x + y = 4, so (2, 2) lies on it and (3, 3) beyond it.
  const Case cases[] = {{1, 1, true}, {0, 0, true}, {2, 0, true}, {2, 2, true}, {3, 3, false}, {-1, 1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Triangulate::InsideTriangle(0, 0, 4, 0, 0, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
  }
}

TEST(PointInTriangle, EdgesAndCornersAreOutside) {
  const vector2df a(0, 0), b(3, 0), c(0, 3);
  struct Case {
    const char* name;
    vector2df p;
    bool inside;
  };
  const Case cases[] = {
      {"centroid", {1, 1}, true},
      {"near a corner but inside", {0.01f, 0.01f}, true},
      {"corner a", a, false},
      {"corner b", b, false},
      {"corner c", c, false},
      {"midpoint of ab", {1.5f, 0}, false},
      {"midpoint of bc", {1.5f, 1.5f}, false},
      {"within the margin of ca", {0.00001f, 1}, false},
      {"outside", {2, 2}, false},
  };
  // A point 0.00001 from edge ca is geometrically inside yet rejected, so points must clear the
  // edges by a small margin.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(isPointInTriangle(k.p, a, b, c), k.inside);
    EXPECT_EQ(isPointInTriangle(k.p, a, c, b), k.inside);  // orientation does not matter
  }
  EXPECT_FALSE(isPointInTriangle({1, 0}, {0, 0}, {2, 0}, {4, 0}));  // a degenerate triangle holds nothing
}

TEST(ClipLine, OutCodes) {
  struct Case {
    int x, y, code;
  };
  // One bit per side, with the limits themselves inside: 1 below the x range, 2 above it, 4 below
  // the y range, 8 above it. Beyond two sides the bits add up, as in 1 + 4 = 5 and 2 + 8 = 10.
  const Case cases[] = {{5, 5, 0},  {-1, 5, 1}, {11, 5, 2}, {5, -1, 4}, {5, 11, 8},
                        {-1, -1, 5}, {11, 11, 10}, {0, 10, 0}, {10, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(ComputeOutCode(c.x, c.y, 0, 10, 0, 10), c.code) << c.x << "," << c.y;
}

TEST(ClipLine, CutsLinesToTheRectangle) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;
    bool visible;
    int ex0, ey0, ex1, ey1;  // expected end points when visible
  };
  // A cut coordinate loses its fraction: (0,0) to (20,3) crosses x = 10 at y = 1.5, which becomes
  // 1. The line passing the corner has end codes 1 and 8 with no bit in common, so only its
  // crossing of x = 0 at y = 13 shows that it misses.
  const Case cases[] = {
      {"inside", 2, 3, 8, 7, true, 2, 3, 8, 7},
      {"left of it", -5, 0, -1, 10, false, 0, 0, 0, 0},
      {"above and below on one side", 20, -5, 30, 15, false, 0, 0, 0, 0},
      {"diagonal through", -10, -10, 20, 20, true, 0, 0, 10, 10},
      {"horizontal through", -5, 5, 15, 5, true, 0, 5, 10, 5},
      {"one end outside", 5, 5, 5, 20, true, 5, 5, 5, 10},
      {"truncating crossing", 0, 0, 20, 3, true, 0, 0, 10, 1},
      {"passing the corner", -5, 8, 3, 16, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // clipline rewrites its end points in place, so it works on copies of the constant table
    // entries.
    int x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
    ASSERT_EQ(clipline(x0, y0, x1, y1, 0, 10, 0, 10), c.visible);
    // For a rejected line only the return value is checked.
    if (!c.visible) continue;
    EXPECT_EQ(x0, c.ex0);
    EXPECT_EQ(y0, c.ey0);
    EXPECT_EQ(x1, c.ex1);
    EXPECT_EQ(y1, c.ey1);
  }
}

TEST(ClipLine, FarEndPointsDoNotOverflow) {
  // The x difference is 2147485647, which is 2000 more than INT_MAX, although both end points fit
  // in an int.
  int x0 = INT_MIN / 2 - 1000, y0 = 0, x1 = INT_MAX / 2 + 1000, y1 = 0;
  ASSERT_TRUE(clipline(x0, y0, x1, y1, 0, 1000, -10, 10));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 1000);

  // Both differences are now 4000000000. The line is the diagonal y = x, so it must be cut at
  // precisely (0, 0) and (100, 100).
  x0 = -2000000000, y0 = -2000000000, x1 = 2000000000, y1 = 2000000000;
  ASSERT_TRUE(clipline(x0, y0, x1, y1, 0, 100, 0, 100));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(y0, 0);
  EXPECT_EQ(x1, 100);
  EXPECT_EQ(y1, 100);
}
