#include "RectangleGradientDescent.h"
#include "RectangleQuadTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Box = irr::core::rect<double>;
using Rectangle = RectangleGradientDescent::Rectangle;
constexpr double PI = 3.14159265358979323846;
constexpr double DEGREE = 0.017453292522222223;
const Box SPACE(-3840, -2160, 3840, 2160);

Rectangle label(double x, double y, double w, double h, double angle, double anchor = 10) {
  Rectangle r;
  r.position = irr::core::vector2d<double>(x, y);
  r.size = irr::core::vector2d<double>(w, h);
  r.angle = angle;
  r.anchorWidth = anchor;
  r.anchorHeight = anchor;
  return r;
}

void expectBox(const Box& actual, const Box& expected) {
  EXPECT_NEAR(actual.UpperLeftCorner.X, expected.UpperLeftCorner.X, 1e-9);
  EXPECT_NEAR(actual.UpperLeftCorner.Y, expected.UpperLeftCorner.Y, 1e-9);
  EXPECT_NEAR(actual.LowerRightCorner.X, expected.LowerRightCorner.X, 1e-9);
  EXPECT_NEAR(actual.LowerRightCorner.Y, expected.LowerRightCorner.Y, 1e-9);
}

bool overlap(const Box& a, const Box& b) {
  return a.UpperLeftCorner.X < b.LowerRightCorner.X && b.UpperLeftCorner.X < a.LowerRightCorner.X &&
         a.UpperLeftCorner.Y < b.LowerRightCorner.Y && b.UpperLeftCorner.Y < a.LowerRightCorner.Y;
}

int overlappingPairs(const RectangleGradientDescent& rgd) {
  int pairs = 0;
  for (unsigned int i = 0; i < rgd.getRectangleCount(); ++i) {
    for (unsigned int j = i + 1; j < rgd.getRectangleCount(); ++j) {
      pairs += overlap(rgd.getRectangle(i)->box, rgd.getRectangle(j)->box);
    }
  }
  return pairs;
}

// The box always touches the anchor's 10 x 10 box: centred above it at 0, against its corner at
// 45 degrees, beside it at 90, below it at 180.
TEST(RectangleGradientDescent, BoxesTouchTheAnchorAllRound) {
  const double c = 0.5 * std::sqrt(500.0) + 0.5 * std::sqrt(200.0);
  const double d = c * std::sin(PI / 4);
  const struct {
    double angle;
    Box expected;
  } cases[] = {
      {0, {-10, -15, 10, -5}},
      {PI / 4, {d - 10, -15, d + 10, -5}},
      {PI / 2, {5, -5, 25, 5}},
      {PI, {-10, 5, 10, 15}},
      {3 * PI / 2, {-25, -5, -5, 5}},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.angle);
    expectBox(label(0, 0, 20, 10, entry.angle).convertToRect(), entry.expected);
  }
}

TEST(RectangleGradientDescent, ABoundShiftsTheBoxInsideLeftAndTopFirst) {
  Rectangle r = label(0, 0, 20, 10, 0);
  const Box inside(-100, -100, 100, 100);
  r.bound = &inside;
  expectBox(r.convertToRect(), {-10, -15, 10, -5});
  // Narrower than the box: its left edge ends on the bound's.
  const Box narrow(0, -12, 15, 100);
  r.bound = &narrow;
  expectBox(r.convertToRect(), {0, -12, 20, -2});
}

TEST(RectangleQuadTree, TheOverlapMeasure) {
  const struct {
    Box stored;
    Box query;
    double measure;
  } cases[] = {
      {{10, 0, 20, 10}, {0, 0, 10, 10}, 0},    // touching along an edge
      {{5, 5, 15, 15}, {0, 0, 10, 10}, 25},    // partly overlapping: the intersection
      {{4, 0, 6, 2}, {0, 0, 10, 2}, 12},       // spanned along x: 6 x 2, not the intersection 4
      {{30, 30, 40, 40}, {0, 0, 10, 10}, 0},   // apart
  };
  for (const auto& entry : cases) {
    RectangleQuadTree tree(SPACE);
    Box stored = entry.stored;
    tree.insert(&stored);
    EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, entry.query), entry.measure);
    EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(&stored, entry.query), 0);
  }
}

// Boxes are found wherever insertion put them: in leaves, straddling children at inner nodes, and
// outside the tree's area at the root.
TEST(RectangleQuadTree, EveryStoredBoxCountsWhereverItIs) {
  RectangleQuadTree tree(SPACE);
  std::vector<Box> boxes = {{-100, -100, -90, -90}, {100, 100, 110, 110}, {-5, -5, 5, 5},
                            {5000, 0, 5010, 10},     {500, -500, 510, -490}};
  for (Box& box : boxes) tree.insert(&box);
  EXPECT_FALSE(tree.isLeaf());
  // The one across the centre and the one outside the area stay at the root.
  ASSERT_EQ(tree.getEntries().size(), 2u);
  EXPECT_EQ(tree.getEntries()[0], &boxes[2]);
  EXPECT_EQ(tree.getEntries()[1], &boxes[3]);
  for (const Box& box : boxes) {
    EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, box), 100) << box.UpperLeftCorner.X;
  }
  EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, {1000, 1000, 1010, 1010}), 0);
}

TEST(RectangleQuadTree, DegenerateBoxesAtOnePointDoNotSplitWithoutEnd) {
  RectangleQuadTree tree(SPACE);
  std::vector<Box> points(50, Box(1, 1, 1, 1));
  for (Box& p : points) tree.insert(&p);
  // Each point measures 1 x 1 against the query, by the rule of the later start.
  EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, {0, 0, 2, 2}), 50);
}

TEST(RectangleGradientDescent, TrivialRunsChangeNothing) {
  RectangleGradientDescent empty(SPACE);
  EXPECT_TRUE(empty.optimize(10, DEGREE, 0.01, false));
  EXPECT_FALSE(empty.optimize(0, DEGREE, 0.01, false));

  RectangleGradientDescent apart(SPACE);
  apart.addRectangle(label(0, 0, 20, 10, 0));
  apart.addRectangle(label(100, 0, 20, 10, 0));
  EXPECT_FALSE(apart.optimize(0, DEGREE, 0.01, false));
  EXPECT_TRUE(apart.optimize(1, DEGREE, 0.01, false));
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_EQ(apart.getRectangle(i)->rectangle.angle, 0);
    expectBox(apart.getRectangle(i)->box, apart.getRectangle(i)->rectangle.convertToRect());
  }
}

// Two equal labels over one anchor: turning either way costs the same, so neither moves, though
// they overlap. A threshold of 0 is reached by that gradient of 0, so both turn the same way.
TEST(RectangleGradientDescent, AGradientTurnsOnlyFromTheThresholdUp) {
  for (const double threshold : {0.01, 0.0}) {
    RectangleGradientDescent rgd(SPACE);
    rgd.addRectangle(label(0, 0, 20, 10, 0));
    rgd.addRectangle(label(0, 0, 20, 10, 0));
    const bool settled = rgd.iterate(DEGREE, threshold, false) == RectangleGradientDescent::Step::SETTLED;
    EXPECT_EQ(settled, threshold > 0);
    for (unsigned int i = 0; i < 2; ++i) {
      EXPECT_DOUBLE_EQ(rgd.getRectangle(i)->rectangle.angle, threshold > 0 ? 0 : DEGREE / 2);
    }
  }
}

TEST(RectangleGradientDescent, OverlappingLabelsMoveApart) {
  RectangleGradientDescent rgd(SPACE);
  // Two anchors side by side whose labels above them overlap, turning away from each other.
  RectangleGradientDescent::Entry* left = rgd.addRectangle(label(0, 0, 40, 10, 0));
  RectangleGradientDescent::Entry* right = rgd.addRectangle(label(30, 0, 40, 10, 0));
  ASSERT_EQ(overlappingPairs(rgd), 1);
  EXPECT_TRUE(rgd.optimize(400, DEGREE, 0.01, false));
  EXPECT_EQ(overlappingPairs(rgd), 0);
  EXPECT_LT(left->rectangle.angle, 0);
  EXPECT_GT(right->rectangle.angle, 0);
}

// A crowd of labels around an airport area: the descent leaves far fewer overlaps. Anchor boxes
// count as obstacles only when asked.
TEST(RectangleGradientDescent, ACrowdSettlesWithFewOverlaps) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-300, 300), width(30, 80);
  RectangleGradientDescent rgd(SPACE);
  for (int i = 0; i < 60; ++i) rgd.addRectangle(label(place(random), place(random), width(random), 16, 0, 12));
  const int before = overlappingPairs(rgd);
  rgd.optimize(400, DEGREE, 0.01, false);
  EXPECT_LT(overlappingPairs(rgd) * 4, before);
}

}  // namespace
