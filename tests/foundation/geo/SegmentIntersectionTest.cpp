/*
 * Checks intersectSegments, which tells whether two segments share a point and writes that point
 * to its output argument. A table runs each pair in both argument orders, and a second test probes
 * how far short of the other a segment may end and still count as meeting it.
 */
#include "segmentIntersection.h"

#include <gtest/gtest.h>

using irr::core::line2df;
using irr::core::vector2df;

namespace {

struct Case {
  const char* name;
  line2df a, b;
  bool meet;
  vector2df at;
};

// Loaded into the output before each call of the table and expected back for the misses, so the
// same two coordinate checks also prove that a miss writes nothing.
const vector2df UNTOUCHED(-77.0f, -77.0f);

}  // namespace

TEST(SegmentIntersection, CrossingTouchingOverlappingAndMissing) {
  const Case cases[] = {
      {"crossing in the middle", {0, 0, 10, 10}, {0, 10, 10, 0}, true, {5, 5}},
      {"crossing at an end of one", {0, 0, 10, 0}, {10, -5, 10, 5}, true, {10, 0}},
      {"touching end to end", {0, 0, 10, 0}, {10, 0, 10, 10}, true, {10, 0}},
      {"lines would cross beyond the ends", {0, 0, 10, 0}, {12, -5, 12, 5}, false, UNTOUCHED},
      {"parallel, apart", {0, 0, 10, 0}, {0, 1, 10, 1}, false, UNTOUCHED},
      {"one line, overlapping", {0, 0, 10, 0}, {5, 0, 15, 0}, true, {7.5f, 0}},
      {"one line, one inside the other", {0, 0, 10, 0}, {6, 0, 2, 0}, true, {4, 0}},
      {"one line, sharing an end only", {0, 0, 5, 0}, {9, 0, 5, 0}, true, {5, 0}},
      {"one line, apart", {0, 0, 4, 0}, {5, 0, 9, 0}, false, UNTOUCHED},
      {"a point on the segment", {3, 0, 3, 0}, {0, 0, 10, 0}, true, {3, 0}},
      {"a point beside the segment", {0, 0, 10, 0}, {3, 1, 3, 1}, false, UNTOUCHED},
      {"the same point twice", {2, 2, 2, 2}, {2, 2, 2, 2}, true, {2, 2}},
      {"two different points", {2, 2, 2, 2}, {2, 3, 2, 3}, false, UNTOUCHED},
  };
  // Segments on one line report the middle of the stretch they share: 0..10 and 5..15 share 5..10,
  // giving 7.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool swapped : {false, true}) {
      vector2df out = UNTOUCHED;
      EXPECT_EQ(swapped ? intersectSegments(c.b, c.a, out) : intersectSegments(c.a, c.b, out), c.meet);
      EXPECT_NEAR(out.X, c.at.X, 1e-5f);
      EXPECT_NEAR(out.Y, c.at.Y, 1e-5f);
    }
  }
}

// A ray through the vertex two edges share meets both, even when rounding leaves the crossing a
// hair beyond the end of one of them; a real miss stays a miss.
TEST(SegmentIntersection, EndsMayBeMissedByRoundingOnly) {
  const line2df vertical(0, -1, 0, 1);
  vector2df out;
  EXPECT_TRUE(intersectSegments(vertical, line2df(-1000, 0, -0.0005f, 0), out));  // misses by 5e-7 of its length
  // The point is taken on the vertical segment; the other segment's own end, at -0.0005, would
  // fail this tolerance.
  EXPECT_NEAR(out.X, 0.0f, 1e-6f);
  // The permitted gap therefore lies between 5e-7 and 1e-5 of the segment's length.
  EXPECT_FALSE(intersectSegments(vertical, line2df(-1000, 0, -0.01f, 0), out));  // misses by 1e-5

  const line2df ray(5, -5, 5, 5);
  EXPECT_TRUE(intersectSegments(ray, line2df(0, 0, 5, 0), out));
  EXPECT_TRUE(intersectSegments(ray, line2df(5, 0, 10, 0), out));
  EXPECT_EQ(out, vector2df(5, 0));
}
