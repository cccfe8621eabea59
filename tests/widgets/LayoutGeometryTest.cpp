#include "CaseName.h"
#include "LayoutGeometry.h"

#include <gtest/gtest.h>

using irr::core::recti;

namespace {

struct RectTextCase {
  const char* text;
  LayoutFractions expected;
};

void PrintTo(const RectTextCase& c, std::ostream* out) { printCaseName(out, c.text); }

class LayoutRectTextTest : public ::testing::TestWithParam<RectTextCase> {};

TEST_P(LayoutRectTextTest, ReadsUpToFourNumbers) {
  const LayoutFractions f = parseLayoutRect(GetParam().text);
  const LayoutFractions& e = GetParam().expected;
  EXPECT_FLOAT_EQ(f.x1, e.x1);
  EXPECT_FLOAT_EQ(f.y1, e.y1);
  EXPECT_FLOAT_EQ(f.x2, e.x2);
  EXPECT_FLOAT_EQ(f.y2, e.y2);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutRectTextTest,
                         ::testing::Values(RectTextCase{"0.25; 0.5,0.75 ,1", {0.25f, 0.5f, 0.75f, 1.f}},
                                           RectTextCase{"0.1,0.2", {0.1f, 0.2f, 0.f, 0.f}},
                                           RectTextCase{"0,0,1,1,0.5", {0.f, 0.f, 1.f, 0.5f}},
                                           RectTextCase{"\t0 . 5,x,,1", {0.5f, 0.f, 0.f, 1.f}},
                                           RectTextCase{"", {0.f, 0.f, 0.f, 0.f}}));

struct PlacementCase {
  LayoutFractions f;
  recti area;
  double ratio;
  recti expected;
};

class KeepAspectTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(KeepAspectTest, CentresTheLayoutShapeOnItsCell) {
  EXPECT_EQ(fitToArea(GetParam().f, GetParam().area, GetParam().ratio), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepAspectTest,
    ::testing::Values(
        // e = 1, pw = 500, ph = 250: 250 × 250 centred at (250, 125).
        PlacementCase{{0.f, 0.f, 0.5f, 0.5f}, {0, 0, 1000, 500}, 1.0, {125, 0, 375, 250}},
        // A cell taller than the shape: the width fills, the height shrinks.
        PlacementCase{{0.f, 0.f, 1.f, 1.f}, {0, 0, 400, 1000}, 1.0, {0, 300, 400, 700}},
        PlacementCase{{0.5f, 0.5f, 1.f, 1.f}, {100, 100, 300, 300}, 2.0, {200, 225, 300, 275}},
        // Without a ratio every element collapses to zero width at the centre of its cell.
        PlacementCase{{0.f, 0.f, 0.5f, 0.5f}, {0, 0, 1000, 500}, 0.0, {250, 0, 250, 250}},
        // Cells of no size end as a point, whatever the arithmetic makes of them.
        PlacementCase{{0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 1000, 500}, 1.0, {500, 250, 500, 250}},
        PlacementCase{{0.5f, 0.f, 0.5f, 1.f}, {0, 0, 1000, 500}, 1.0, {500, 250, 500, 250}}));

TEST(LayoutGeometry, StretchedCornersAreTruncatedAndBounded) {
  EXPECT_EQ(stretchToArea({0.5f, 0.25f, 1.f, 1.f}, recti(10, 20, 110, 220)), recti(60, 70, 110, 220));
  EXPECT_EQ(stretchToArea({0.333f, 0.f, 0.999f, 0.5f}, recti(0, 0, 100, 3)), recti(33, 0, 99, 1));
  // Fractions far outside the area stay representable instead of overflowing.
  const recti far = stretchToArea({-1e30f, 0.f, 1e30f, 1.f}, recti(0, 0, 100, 100));
  EXPECT_LT(far.UpperLeftCorner.X, -1000000);
  EXPECT_GT(far.LowerRightCorner.X, 1000000);
  EXPECT_GT(far.getWidth(), 0);
}

struct RatioCase {
  recti area;
  double ratio;
  recti expected;
};

class RatioRectTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(RatioRectTest, LargestCentredRectangleOfTheRatio) {
  EXPECT_EQ(calcRatioRect(GetParam().area, GetParam().ratio), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RatioRectTest,
                         ::testing::Values(
                             // w ÷ r = 450 < 600.5: the full width.
                             RatioCase{{0, 0, 800, 600}, 1.77778, {0, 75, 800, 525}},
                             // 1000 ≥ 400.5: the full height.
                             RatioCase{{0, 0, 1000, 400}, 1.0, {300, 0, 700, 400}},
                             // Within half a pixel of the area's own shape the width is kept.
                             RatioCase{{0, 0, 801, 600}, 801.0 / 600.4, {0, 0, 801, 600}},
                             RatioCase{{100, 50, 500, 250}, 1.0, {200, 50, 400, 250}},
                             // No ratio: a window of no width; no area at all: a point.
                             RatioCase{{0, 0, 800, 600}, 0.0, {400, 0, 400, 600}},
                             RatioCase{{0, 0, 0, 0}, 0.0, {0, 0, 0, 0}}));

}  // namespace
