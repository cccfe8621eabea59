/*
 * Table tests for two geometry helpers: where a ray meets the edge of a box, and where two lines
 * or segments meet. The box function always returns a point, which is the ray's origin when there
 * is nothing to hit. The line function instead reports success and leaves its output alone on
 * failure.
 */
#include "boxIntersection.h"
#include "lineIntersection.h"

#include <gtest/gtest.h>

using irr::core::line2d;
using irr::core::rect;
using irr::core::vector2d;
using Point = vector2d<double>;

TEST(BoxIntersection, TheRayLeavesTheBoxAtItsFirstEdge) {
  // Y grows downwards, so the top edge is y = 0. The diagonal case reaches the right and bottom
  // edges together, after 25 steps of (2, 1), and so expects the corner (100, 50).
  const rect<double> box(0, 0, 100, 50);
  const struct {
    const char* name;
    Point origin, direction, expected;
  } cases[] = {
      {"east from the centre", {50, 25}, {1, 0}, {100, 25}},
      {"up from the centre", {50, 25}, {0, -1}, {50, 0}},
      {"an unnormalised direction", {50, 25}, {0, 7}, {50, 50}},
      {"no direction", {50, 25}, {0, 0}, {50, 25}},
      {"down the diagonal: the bottom edge comes before the right", {50, 25}, {2, 1}, {100, 50}},
      {"from outside into the box", {-50, 25}, {1, 0}, {0, 25}},
      {"from outside past the box", {-50, 80}, {1, 0}, {-50, 80}},
      {"along the top edge from outside: where it enters", {-50, 0}, {1, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    const Point hit = boxIntersection(box, c.origin, c.direction);
    EXPECT_NEAR(hit.X, c.expected.X, 1e-9) << c.name;
    EXPECT_NEAR(hit.Y, c.expected.Y, 1e-9) << c.name;
  }
  // On the edge the point lies exactly there, so that whole pixels come out whole.
  EXPECT_EQ(boxIntersection({0, 0, 200, 200}, {100, 100}, {1, -6.123233995736766e-17}).X, 200.0);
}

TEST(LineIntersection, SegmentsOnOneLineMeetAtACommonEndOrInTheMiddleOfTheirOverlap) {
  // Segments on one line meet in the middle of their shared stretch: 0 to 10 and 5 to 20 share 5
  // to 10, giving 7.5. With segments false the lines count as endless, so the same crossing at (5,
  // 5) is found.
  const struct {
    const char* name;
    line2d<double> a, b;
    bool segments;
    bool meet;
    Point at;
  } cases[] = {
      {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, true, true, {5, 5}},
      {"crossing beyond the segments", {0, 0, 1, 1}, {0, 10, 10, 0}, true, false, {}},
      {"crossing beyond the segments, as lines", {0, 0, 1, 1}, {0, 10, 10, 0}, false, true, {5, 5}},
      {"parallel", {0, 0, 10, 0}, {0, 1, 10, 1}, false, false, {}},
      {"a common end", {0, 0, 10, 0}, {10, 0, 20, 0}, true, true, {10, 0}},
      {"one inside the other", {0, 0, 10, 0}, {2, 0, 6, 0}, true, true, {4, 0}},
      {"overlapping", {0, 0, 10, 0}, {5, 0, 20, 0}, true, true, {7.5, 0}},
      {"disjoint on one line", {0, 0, 10, 0}, {12, 0, 20, 0}, true, false, {}},
  };
  for (const auto& c : cases) {
    // No case expects (-1, -1), so finding it unchanged shows that a miss wrote nothing.
    Point out(-1, -1);
    EXPECT_EQ(intersectLines(c.a, c.b, out, c.segments), c.meet) << c.name;
    if (!c.meet) {
      EXPECT_EQ(out, Point(-1, -1)) << c.name;
      continue;
    }
    EXPECT_NEAR(out.X, c.at.X, 1e-9) << c.name;
    EXPECT_NEAR(out.Y, c.at.Y, 1e-9) << c.name;
  }
}
