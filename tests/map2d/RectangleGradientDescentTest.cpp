#include "RectangleGradientDescent.h"
#include "RectangleQuadTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Box = irr::core::rect<double>;
using Rectangle = RectangleGradientDescent::Rectangle;
constexpr double PI = 3.14159265358979323846;
constexpr double RGD_DEGREE = 0.017453292522222223;
const Box RGD_SPACE(-3840, -2160, 3840, 2160);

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
    RectangleQuadTree tree(RGD_SPACE);
    Box stored = entry.stored;
    tree.insert(&stored);
    EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, entry.query), entry.measure);
    EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(&stored, entry.query), 0);
  }
}

// Boxes are found wherever insertion put them: in leaves, whatever borders of the nodes they
// reach across, and outside the tree's area at the root, which keeps only those.
TEST(RectangleQuadTree, EveryStoredBoxCountsWhereverItIs) {
  RectangleQuadTree tree(RGD_SPACE);
  std::vector<Box> boxes = {{-100, -100, -90, -90}, {100, 100, 110, 110}, {-5, -5, 5, 5},
                            {5000, 0, 5010, 10},     {500, -500, 510, -490}};
  // More than a leaf holds, away from the boxes above, so that the root splits.
  std::vector<Box> fillers;
  for (double x = -1000; x < -840; x += 20) fillers.push_back({x, 1000, x + 10, 1010});
  for (Box& box : boxes) tree.insert(&box);
  for (Box& box : fillers) tree.insert(&box);
  EXPECT_FALSE(tree.isLeaf());
  ASSERT_EQ(tree.getEntries().size(), 1u);
  EXPECT_EQ(tree.getEntries()[0], &boxes[3]);
  for (const Box& box : boxes) {
    EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, box), 100) << box.UpperLeftCorner.X;
  }
  EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, {1000, 1000, 1010, 1010}), 0);
}

// Random boxes of label sizes, many across the middle lines of the nodes: every query gives what
// summing over all boxes gives, also once the boxes moved and the tree only read them again.
TEST(RectangleQuadTree, QueriesSumEveryBoxThatOverlapsAlsoAfterTheBoxesMoved) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(-400, 400), width(5, 60), height(5, 20);
  std::vector<Box> boxes;
  for (int i = 0; i < 150; ++i) {
    const double x = place(random), y = place(random);
    boxes.emplace_back(x, y, x + width(random), y + height(random));
  }
  RectangleQuadTree tree(Box(-500, -500, 500, 500));
  for (Box& box : boxes) tree.insert(&box);
  const auto expectSums = [&] {
    for (size_t i = 0; i < boxes.size(); ++i) {
      double sum = 0;
      unsigned int terms = 0, counted = 0;
      for (size_t j = 0; j < boxes.size(); ++j) {
        if (j == i) continue;
        RectangleQuadTree single(RGD_SPACE);
        single.insert(&boxes[j]);
        const double term = single.calcOverlappingArea(nullptr, boxes[i]);
        sum += term;
        counted += term > 0 ? 1 : 0;
      }
      EXPECT_NEAR(tree.calcOverlappingArea(&boxes[i], boxes[i], terms), sum, 1e-9) << i;
      EXPECT_EQ(terms, counted) << i;
    }
  };
  expectSums();
  std::uniform_real_distribution<double> shift(-30, 30);
  for (Box& box : boxes) box += irr::core::vector2d<double>(shift(random), shift(random));
  tree.refresh();
  expectSums();
}

// Many boxes across the middle line; each is found by a query over it alone, the count of boxes
// that add something included, also after the tree was emptied and built again.
TEST(RectangleQuadTree, ALongRowAcrossTheMiddleIsFoundBoxByBox) {
  RectangleQuadTree tree(RGD_SPACE);
  std::vector<Box> row;
  for (int i = 0; i < 30; ++i) row.emplace_back(-5, 20.0 * i, 5, 20.0 * i + 10);
  for (const Box& bounds : {Box(-100, -100, 100, 100), RGD_SPACE}) {
    tree.reset(bounds);
    for (Box& box : row) tree.insert(&box);
    for (size_t i = 0; i < row.size(); ++i) {
      unsigned int terms = 0;
      EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, row[i], terms), 100) << i;
      EXPECT_EQ(terms, 1u);
    }
    // Across three of them: 10 x 5 of the first, all of the second, 10 x 5 of the third.
    unsigned int terms = 0;
    EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(&row[20], {-5, 385, 5, 425}, terms), 100);
    EXPECT_EQ(terms, 2u);
    EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, {6, 0, 20, 600}), 0);
  }
}

TEST(RectangleQuadTree, DegenerateBoxesAtOnePointDoNotSplitWithoutEnd) {
  RectangleQuadTree tree(RGD_SPACE);
  std::vector<Box> points(50, Box(1, 1, 1, 1));
  for (Box& p : points) tree.insert(&p);
  // Each point measures 1 x 1 against the query, by the rule of the later start.
  EXPECT_DOUBLE_EQ(tree.calcOverlappingArea(nullptr, {0, 0, 2, 2}), 50);
}

TEST(RectangleGradientDescent, TrivialRunsChangeNothing) {
  RectangleGradientDescent empty(RGD_SPACE);
  EXPECT_TRUE(empty.optimize(10, RGD_DEGREE, 0.01, false));
  EXPECT_FALSE(empty.optimize(0, RGD_DEGREE, 0.01, false));

  RectangleGradientDescent apart(RGD_SPACE);
  apart.addRectangle(label(0, 0, 20, 10, 0));
  apart.addRectangle(label(100, 0, 20, 10, 0));
  EXPECT_FALSE(apart.optimize(0, RGD_DEGREE, 0.01, false));
  EXPECT_TRUE(apart.optimize(1, RGD_DEGREE, 0.01, false));
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_EQ(apart.getRectangle(i)->rectangle.angle, 0);
    expectBox(apart.getRectangle(i)->box, apart.getRectangle(i)->rectangle.convertToRect());
  }
}

// Two equal labels over one anchor: turning either way costs the same, so neither moves, though
// they overlap. A threshold of 0 is reached by that gradient of 0, so both turn the same way.
TEST(RectangleGradientDescent, AGradientTurnsOnlyFromTheThresholdUp) {
  for (const double threshold : {0.01, 0.0}) {
    RectangleGradientDescent rgd(RGD_SPACE);
    rgd.addRectangle(label(0, 0, 20, 10, 0));
    rgd.addRectangle(label(0, 0, 20, 10, 0));
    const bool settled = rgd.iterate(RGD_DEGREE, threshold, false) == RectangleGradientDescent::Step::SETTLED;
    EXPECT_EQ(settled, threshold > 0);
    for (unsigned int i = 0; i < 2; ++i) {
      EXPECT_DOUBLE_EQ(rgd.getRectangle(i)->rectangle.angle, threshold > 0 ? 0 : RGD_DEGREE / 2);
    }
  }
}

TEST(RectangleGradientDescent, OverlappingLabelsMoveApart) {
  RectangleGradientDescent rgd(RGD_SPACE);
  // Two anchors side by side whose labels above them overlap, turning away from each other.
  RectangleGradientDescent::Entry* left = rgd.addRectangle(label(0, 0, 40, 10, 0));
  RectangleGradientDescent::Entry* right = rgd.addRectangle(label(30, 0, 40, 10, 0));
  ASSERT_EQ(overlappingPairs(rgd), 1);
  EXPECT_TRUE(rgd.optimize(400, RGD_DEGREE, 0.01, false));
  EXPECT_EQ(overlappingPairs(rgd), 0);
  EXPECT_LT(left->rectangle.angle, 0);
  EXPECT_GT(right->rectangle.angle, 0);
}

// A label below its anchor between two obstacles (anchor boxes of labels that stay): turning one way
// it runs into the right one along its whole height, the other way it overlaps the left one by one
// pixel more and more. The least overlap lies between two half steps, where the label would swing
// back and forth for as long as the descent lasts; the descent ends there instead.
TEST(RectangleGradientDescent, ALabelSwingingAcrossItsBestPlaceEndsTheDescent) {
  RectangleGradientDescent rgd(RGD_SPACE);
  RectangleGradientDescent::Entry* swinging = rgd.addRectangle(label(0, 0, 20, 10, PI));
  // Anchor boxes (9.5, 5, 30, 15) and (-30, 14, -9, 30), their small labels out of the way.
  Rectangle right = label(19.75, 10, 4, 4, PI / 2);
  right.anchorWidth = 20.5;
  Rectangle left = label(-19.5, 22, 4, 4, 3 * PI / 2);
  left.anchorWidth = 21;
  left.anchorHeight = 16;
  rgd.addRectangle(right);
  rgd.addRectangle(left);
  EXPECT_TRUE(rgd.optimize(400, RGD_DEGREE, 0.01, true));
  // The box's right edge leaves the right obstacle at 9.5: r sin(a - pi) = 0.5.
  const double r = 0.5 * std::sqrt(500.0) + 0.5 * std::sqrt(200.0);
  EXPECT_NEAR(swinging->rectangle.angle, PI + std::asin(0.5 / r), RGD_DEGREE / 2);
  EXPECT_EQ(rgd.getRectangle(1)->rectangle.angle, PI / 2);
  EXPECT_EQ(rgd.getRectangle(2)->rectangle.angle, 3 * PI / 2);
  // Resting: one more iteration changes nothing either.
  const double angle = swinging->rectangle.angle;
  EXPECT_EQ(rgd.iterate(RGD_DEGREE, 0.01, true), RectangleGradientDescent::Step::SETTLED);
  EXPECT_EQ(swinging->rectangle.angle, angle);
}

// Gradients are kept from one iteration to the next unless a box moves near them; the descent
// takes exactly the steps of one that measures every gradient anew each iteration.
TEST(RectangleGradientDescent, KeptGradientsGiveTheSameDescentAsMeasuredOnes) {
  for (const unsigned int seed : {3u, 4u}) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(-6, 6), side(0, 2 * PI), width(20, 60), height(8, 16);
    RectangleGradientDescent kept(RGD_SPACE), measured(RGD_SPACE);
    const int count = 50 + seed * 23, columns = static_cast<int>(std::ceil(std::sqrt(count * 16.0 / 9.0)));
    const double cell = 20 + seed % 5 * 8;
    for (int i = 0; i < count; ++i) {
      const double x = (i % columns + 0.5) * cell + jitter(random), y = (i / columns + 0.5) * cell + jitter(random);
      const double w = width(random), h = height(random);
      const Rectangle r = label(x, y, w, h, side(random), 4 + seed % 3 * 4);
      kept.addRectangle(r);
      measured.addRectangle(r);
    }
    for (const bool anchorBoxes : {false, true}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", anchor boxes " << anchorBoxes);
      kept.beginDescent();
      for (int iteration = 0; iteration < 400; ++iteration) {
        measured.beginDescent();
        // The fresh descent cannot tell a swing; it settles only truly.
        if (kept.iterate(RGD_DEGREE, 0.01, anchorBoxes) == RectangleGradientDescent::Step::SETTLED) break;
        ASSERT_EQ(measured.iterate(RGD_DEGREE, 0.01, anchorBoxes), RectangleGradientDescent::Step::MOVED);
        for (unsigned int i = 0; i < kept.getRectangleCount(); ++i) {
          ASSERT_EQ(kept.getRectangle(i)->rectangle.angle, measured.getRectangle(i)->rectangle.angle)
              << "iteration " << iteration << ", label " << i;
        }
      }
    }
  }
}

// Two equal labels over one anchor cannot be turned apart (both trial turns overlap alike), and a
// label that swings across a minimum narrower than the step stays overlapping: the first of a
// stuck pair goes to the least crowded side of its anchor, after which its partner is free; labels
// that overlap nothing stay where they are.
TEST(RectangleGradientDescent, RelocationFreesLabelsTheDescentLeftOverlapping) {
  RectangleGradientDescent rgd(RGD_SPACE);
  RectangleGradientDescent::Entry* first = rgd.addRectangle(label(0, 0, 20, 10, 0));
  RectangleGradientDescent::Entry* second = rgd.addRectangle(label(0, 0, 20, 10, 0));
  RectangleGradientDescent::Entry* alone = rgd.addRectangle(label(200, 0, 20, 10, 1.0));
  EXPECT_TRUE(rgd.optimize(400, RGD_DEGREE, 0.01, false));
  ASSERT_EQ(overlappingPairs(rgd), 1);
  EXPECT_EQ(rgd.relocateOverlapping(false), 1u);
  EXPECT_EQ(overlappingPairs(rgd), 0);
  EXPECT_NE(first->rectangle.angle, 0);
  expectBox(first->box, first->rectangle.convertToRect());
  EXPECT_EQ(second->rectangle.angle, 0);
  EXPECT_EQ(alone->rectangle.angle, 1.0);
  EXPECT_EQ(rgd.relocateOverlapping(false), 0u);
}

// A crowd of labels around an airport area: the descent leaves far fewer overlaps. Anchor boxes
// count as obstacles only when asked.
TEST(RectangleGradientDescent, ACrowdSettlesWithFewOverlaps) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-300, 300), width(30, 80);
  RectangleGradientDescent rgd(RGD_SPACE);
  for (int i = 0; i < 60; ++i) rgd.addRectangle(label(place(random), place(random), width(random), 16, 0, 12));
  const int before = overlappingPairs(rgd);
  rgd.optimize(400, RGD_DEGREE, 0.01, false);
  EXPECT_LT(overlappingPairs(rgd) * 4, before);
}

}  // namespace
