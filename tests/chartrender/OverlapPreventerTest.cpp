#include "OverlapPreventer.h"

#include <gtest/gtest.h>

namespace {

using Rect = irr::core::rect<double>;

void expectRect(const Rect& r, double x0, double y0, double x1, double y1) {
  EXPECT_DOUBLE_EQ(r.UpperLeftCorner.X, x0);
  EXPECT_DOUBLE_EQ(r.UpperLeftCorner.Y, y0);
  EXPECT_DOUBLE_EQ(r.LowerRightCorner.X, x1);
  EXPECT_DOUBLE_EQ(r.LowerRightCorner.Y, y1);
}

// Counts the passes by the pass limit that first gives the final layout.
int passesUntilStill(const std::vector<Rect>& start) {
  const auto solve = [&](int limit) {
    OverlapPreventer p;
    for (const Rect& r : start) p.push_back(OverlapRecord(r, nullptr, 0, 1.0));
    p.overlapSolver(limit);
    std::vector<Rect> out;
    for (const OverlapRecord& r : p) out.push_back(r.rectangle);
    return out;
  };
  const std::vector<Rect> final = solve(100);
  for (int limit = 0; limit <= 100; ++limit) {
    if (solve(limit) == final) return limit;
  }
  return -1;
}

}  // namespace

// B's upper-left corner lies in A: the pair is pushed apart along x, the shorter way, half each,
// until they touch; a corner on the edge pushes by nothing, so the second pass ends the solving.
TEST(OverlapPreventer, OneCornerInsideIsPushedOutAlongTheShorterAxis) {
  OverlapPreventer preventer;
  int a = 1, b = 2;
  preventer.push_back(OverlapRecord({0, 0, 10, 10}, &a, 7, 1.0));
  preventer.push_back(OverlapRecord({6, 2, 16, 12}, &b, 8, 1.0));
  preventer.overlapSolver(5);
  expectRect(preventer.front().rectangle, -2, 0, 8, 10);
  expectRect(preventer.back().rectangle, 8, 2, 18, 12);
  EXPECT_EQ(preventer.front().user, &a);
  EXPECT_EQ(preventer.back().tag, 8);
  EXPECT_EQ(passesUntilStill({{0, 0, 10, 10}, {6, 2, 16, 12}}), 1);
}

TEST(OverlapPreventer, LeavesApartAndCrossedRectanglesAndAZeroPassLimitAlone) {
  struct Case {
    const char* name;
    std::vector<Rect> rects;
    int passes;
  };
  const Case cases[] = {
      {"one record", {{0, 0, 10, 10}}, 5},
      {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, 5},
      {"touching", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 5},
      // A plus sign: no corner of either lies in the other.
      {"crossed", {{0, 4, 20, 6}, {9, 0, 11, 20}}, 5},
      {"no passes", {{0, 0, 10, 10}, {6, 2, 16, 12}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OverlapPreventer preventer;
    for (const Rect& r : c.rects) preventer.push_back(OverlapRecord(r, nullptr, 0, 1.0));
    preventer.overlapSolver(c.passes);
    size_t i = 0;
    for (const OverlapRecord& r : preventer) EXPECT_EQ(r.rectangle, c.rects[i++]);
  }
  OverlapPreventer empty;
  empty.overlapSolver(5);
  EXPECT_TRUE(empty.empty());
}

TEST(OverlapPreventer, TheHeavierPartnerMovesHalfAsFar) {
  OverlapPreventer preventer;
  preventer.push_back(OverlapRecord({0, 0, 10, 10}, nullptr, 0, 2.0));
  preventer.push_back(OverlapRecord({6, 2, 16, 12}, nullptr, 0, 1.0));
  preventer.overlapSolver(1);
  // Every push moves A half as far as B, the other way.
  const irr::core::vector2d<double> movedA = preventer.front().rectangle.UpperLeftCorner;
  const irr::core::vector2d<double> movedB = preventer.back().rectangle.UpperLeftCorner - irr::core::vector2d<double>(6, 2);
  EXPECT_GT(movedB.X, 2.0);
  EXPECT_DOUBLE_EQ(movedA.X, -movedB.X / 2);
  EXPECT_DOUBLE_EQ(movedA.Y, -movedB.Y / 2);
}

// Several boxes piled on one place end up apart within the passes the diagram allows.
TEST(OverlapPreventer, APileOfDesignatorBoxesComesApart) {
  OverlapPreventer preventer;
  for (int i = 0; i < 4; ++i) preventer.push_back(OverlapRecord({100.0 + i, 100.0 + 2 * i, 130.0 + i, 116.0 + 2 * i}, nullptr, i, 1.0));
  preventer.overlapSolver(50);
  for (auto a = preventer.begin(); a != preventer.end(); ++a) {
    for (auto b = std::next(a); b != preventer.end(); ++b) {
      Rect overlap = a->rectangle;
      overlap.clipAgainst(b->rectangle);
      EXPECT_LE(overlap.getArea(), 1e-9) << a->tag << " and " << b->tag;
    }
  }
  for (const OverlapRecord& r : preventer) {
    EXPECT_DOUBLE_EQ(r.rectangle.getWidth(), 30);
    EXPECT_DOUBLE_EQ(r.rectangle.getHeight(), 16);
  }
}

TEST(OverlapPreventer, ForceAndRoundingHelpers) {
  using V = irr::core::vector2d<double>;
  EXPECT_EQ(OverlapPreventer::calculateForce(V(1, 1), V(1, -3), 10, 10), V(4, 0));
  EXPECT_EQ(OverlapPreventer::calculateForce(V(-1, 1), V(-4, 1), 10, 10), V(-1, 0));
  // A tie pushes in y.
  EXPECT_EQ(OverlapPreventer::calculateForce(V(1, 1), V(2, 2), 10, 10), V(0, 3));
  EXPECT_EQ(toRects32({-2.5, 2.5, 1.49, -0.5}), irr::core::rect<int>(-3, 3, 1, -1));
  EXPECT_EQ(toRectf64(irr::core::rect<int>(-3, 4, 5, 6)), Rect(-3, 4, 5, 6));
}
