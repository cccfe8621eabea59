/*
 * Checks the grid's lookup against a brute-force comparison of each box with each query, then its
 * behaviour when it holds no boxes.
 */
#include "BoxGrid.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

using Box = irr::core::rect<double>;

// The comparisons are strict, so boxes that share only an edge or corner are not apart: with one
// ending at X 5000 and another starting there, 5000 > 5000 is false.
bool apart(const Box& a, const Box& b) {
  return a.UpperLeftCorner.X > b.LowerRightCorner.X || b.UpperLeftCorner.X > a.LowerRightCorner.X ||
         a.UpperLeftCorner.Y > b.LowerRightCorner.Y || b.UpperLeftCorner.Y > a.LowerRightCorner.Y;
}

// Boxes of many sizes, a few far from the rest: every box that overlaps or touches a query is found,
// also for queries reaching beyond the grid or lying wholly outside it.
TEST(BoxGrid, FindsEveryBoxThatOverlapsOrTouchesTheQuery) {
  // The fixed seed keeps a failure repeatable.
  std::mt19937 random(5);
  std::uniform_real_distribution<double> place(-300, 300), size(0, 80);
  std::vector<Box> boxes;
  for (int i = 0; i < 400; ++i) {
    const double x = place(random), y = place(random);
    boxes.emplace_back(x, y, x + size(random), y + size(random) / 4);
  }
  boxes.emplace_back(5000, 5000, 5010, 5010);
  boxes.emplace_back(-300, 0, 300, 1);
  BoxGrid grid;
  grid.build(boxes);
  // The second query meets the far box only at its corner (5000, 5000).
  std::vector<Box> queries = {{-1000, -1000, 1000, 1000}, {4990, 4990, 5000, 5000}, {9000, 0, 9001, 1}, boxes[7]};
  for (int i = 0; i < 200; ++i) {
    const double x = place(random), y = place(random);
    queries.emplace_back(x, y, x + size(random), y + size(random));
  }
  for (const Box& query : queries) {
    std::set<size_t> found;
    // Only misses fail the test: extra indices are tolerated, and the set absorbs repeated ones.
    grid.forEachNear(query, [&](size_t i) { found.insert(i); });
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!apart(boxes[i], query)) {
        EXPECT_TRUE(found.count(i)) << i << " near " << query.UpperLeftCorner.X;
      }
    }
  }
}

TEST(BoxGrid, WithoutBoxesNothingIsFound) {
  BoxGrid grid;
  int found = 0;
  grid.forEachNear({0, 0, 1, 1}, [&](size_t) { ++found; });
  grid.build({{0, 0, 1, 1}});
  // Building from an empty list must drop the earlier box, which the query below would otherwise
  // find.
  grid.build({});
  grid.forEachNear({0, 0, 1, 1}, [&](size_t) { ++found; });
  EXPECT_EQ(found, 0);
}

}  // namespace
