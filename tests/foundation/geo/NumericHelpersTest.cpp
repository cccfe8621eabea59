/*
 * Pins down small numeric helpers at their edges: angle reductions, wrapping time stamps, powers
 * and bell curves, centred rectangles, integer division and colour scales. Each test stands alone
 * and compares results with tables or, for the blur weights, with the scalar bell function.
 * Outputs are often preset to values no correct result has, so that a skipped write shows up.
 */
#include "ColorStep.h"
#include "DivWorkaround.h"
#include "gaussianWeights.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using irr::core::rect;
using irr::video::SColor;

TEST(Angles, DifferencesAndReductions) {
  struct Diff {
    double a, b, angleDiff;
  };
  // The signed difference a - b is shifted by at most one turn: 350 - 10 = 340 becomes -20, but
  // 720 only comes down to 360. Exactly 180 and -180 keep their signs.
  const Diff diffs[] = {{350, 10, -20}, {10, 350, 20}, {720, 0, 360}, {90, 90, 0},
                        {0, 180, -180}, {180, 0, 180},  {-170, 170, 20}};
  for (const Diff& d : diffs) EXPECT_DOUBLE_EQ(AngleDiff(d.a, d.b), d.angleDiff) << d.a << " " << d.b;

  struct Heading {
    double a, b, diff;
  };
  // Unsigned and independent of the order of arguments, so the result lies between 0 and 180.
  const Heading headings[] = {{350, 10, 20}, {10, 350, 20}, {0, 180, 180}, {90, 270, 180}, {45, 44, 1}, {0, 0, 0}};
  for (const Heading& h : headings) EXPECT_DOUBLE_EQ(headingDiff(h.a, h.b), h.diff) << h.a << " " << h.b;

  struct Reduce {
    double a, angle360;
  };
  // 360 itself is kept, while 720 and -360 reduce to 0. Callers therefore cannot rely on a result
  // below 360.
  const Reduce reductions[] = {{360, 360}, {720, 0}, {-90, 270}, {0, 0}, {359.5, 359.5}, {-360, 0}, {1000, 280}};
  for (const Reduce& r : reductions) EXPECT_DOUBLE_EQ(Angle360(r.a), r.angle360) << r.a;

  // Each component is folded on its own: 190 - 360 = -170 and -190 + 360 = 170.
  const irr::core::vector3d<double> folded = Angle180(irr::core::vector3d<double>(190, -190, 540));
  EXPECT_DOUBLE_EQ(folded.X, -170);
  EXPECT_DOUBLE_EQ(folded.Y, 170);
  EXPECT_DOUBLE_EQ(folded.Z, 180);
  // The flip is 180 - a and is not reduced afterwards, so -30 gives 210.
  EXPECT_DOUBLE_EQ(hlp_Flip(30), 150);
  EXPECT_DOUBLE_EQ(hlp_Flip(-30), 210);
}

// The stamps wrap at 32 bits, and the shorter way round counts whichever stamp comes first. From
// 4294967290 it is 6 steps to the wrap and 10 more, hence 16. No result can exceed half the range,
// 0x80000000.
TEST(Time, DifferenceOfMillisecondStamps) {
  struct Case {
    unsigned int a, b, diff;
  };
  const Case cases[] = {
      {5000, 1000, 4000},        {1000, 5000, 4000},        {10, 4294967290u, 16},
      {4294967290u, 10, 16},     {7, 7, 0},                 {0x80000000u, 0, 0x80000000u},
      {0, 0x80000000u, 0x80000000u}, {0x7fffffffu, 0, 0x7fffffffu}, {0x80000001u, 0, 0x7fffffffu},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeDiff(c.a, c.b), c.diff) << c.a << " " << c.b;
}

TEST(Numbers, GaussAndPower) {
  // The bell is not normalised: its peak is 1, and one width away it is exp(-0.5).
  EXPECT_DOUBLE_EQ(gauss(0, 2), 1.0);
  EXPECT_DOUBLE_EQ(gauss(2, 2), std::exp(-0.5));
  EXPECT_DOUBLE_EQ(gauss(-2, 2), std::exp(-0.5));
  EXPECT_EQ(gauss(0, 0), 1.0);  // a zero-width bell is 1 at its centre, not 0/0
  EXPECT_EQ(gauss(1, 0), 0.0);

  struct Power {
    double x;
    unsigned int n;
    double result;
  };
  // Exponent 0 gives 1 for any base, even NAN. The largest exponent is odd, so -1 must keep its
  // sign.
  const Power powers[] = {{2, 10, 1024}, {2, 0, 1}, {0, 0, 1}, {-3, 3, -27}, {1.5, 2, 2.25},
                          {NAN, 0, 1}, {2, 31, 2147483648.0}, {-1, 4294967295u, -1}, {10, 1, 10}};
  for (const Power& p : powers) EXPECT_DOUBLE_EQ(powSAM(p.x, p.n), p.result) << p.x << "^" << p.n;
}

// The weights of a blur, many at a time: each within an ulp of gauss() over the whole reach of a
// blur and beyond, whatever the count (the vector loop's tail included); far out they stay tiny and
// never turn into garbage, and a zero width keeps gauss()'s peak.
TEST(Numbers, GaussianWeightsAgreeWithGaussToAnUlp) {
  std::vector<double> distances;
  for (double d = 0; d <= 40; d += 0.0137) distances.push_back(d);
  // Adds a negative distance, one so small that its square underflows, several near or beyond the
  // point where the weight fades out, and infinity.
  distances.insert(distances.end(), {-3.5, 1e-300, 36.9, 38, 1e6, INFINITY});
  for (const double width : {0.33, 1.5, 1.0}) {
    for (const size_t count : {distances.size(), size_t{3}, size_t{1}, size_t{0}}) {
      // No weight is negative, so a slot still holding -1 was never written.
      std::vector<double> weights(count, -1);
      gaussianWeights(distances.data(), count, width, weights.data());
      for (size_t i = 0; i < count; ++i) {
        const double d = distances[i];
        const double expected = gauss(d, width);
        // At 37 widths the weight is about 5e-298, close to the smallest normal double, where
        // precision begins to fade. Farther out only the size is checked, not the last digit.
        if (d / width > 37) {
          EXPECT_GE(weights[i], 0) << d;
          EXPECT_LT(weights[i], 1e-290) << d;
          continue;
        }
        // The gap between the expected value and the next larger double.
        const double ulp = std::nextafter(expected, INFINITY) - expected;
        EXPECT_LE(std::fabs(weights[i] - expected), ulp) << d << " / " << width;
      }
    }
  }
  const double centreAndSide[] = {0, 1};
  double weights[2];
  gaussianWeights(centreAndSide, 2, 0, weights);
  EXPECT_EQ(weights[0], 1.0);
  EXPECT_EQ(weights[1], 0.0);
}

// Both results stay centred on the input. For the 100 by 200 rectangle the shorter side decides: x
// stays 10 to 110, and y becomes the centre 120 plus and minus 50.
TEST(Rectangles, CentredSquareAndRatio) {
  struct Square {
    rect<int> in, out;
  };
  const Square squares[] = {
      {{0, 0, 10, 5}, {3, 0, 7, 5}},        // the halvings truncate separately: 4 wide, 5 high
      {{0, 0, 5, 10}, {0, 3, 5, 7}},
      {{10, 20, 110, 220}, {10, 70, 110, 170}},
      {{0, 0, 8, 8}, {0, 0, 8, 8}},
      {{0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Square& s : squares) EXPECT_EQ(makeQuadratic(s.in), s.out);

  struct Ratio {
    rect<int> in;
    float ratio;
    rect<int> out;
  };
  // The ratio is width over height, and only one side shrinks. Ratio 4 on 200 by 100 keeps the
  // width and cuts the height to 50, so y runs from 25 to 75. The 160 by 90 case already fits 16:9
  // and must not lose a pixel to rounding.
  const Ratio ratios[] = {
      {{0, 0, 200, 100}, 1.0f, {50, 0, 150, 100}},
      {{0, 0, 200, 100}, 4.0f, {0, 25, 200, 75}},
      {{0, 0, 200, 100}, 2.0f, {0, 0, 200, 100}},
      {{100, 100, 260, 190}, 16.0f / 9.0f, {100, 100, 260, 190}},
      {{0, 0, 200, 100}, 0.0f, {100, 0, 100, 100}},
      {{0, 0, 200, 100}, INFINITY, {0, 50, 200, 50}},
      {{0, 0, 200, 100}, NAN, {0, 0, 200, 100}},  // no rectangle has such a ratio: left as it was
  };
  for (const Ratio& r : ratios) EXPECT_EQ(makeXic(r.in, r.ratio), r.out) << r.ratio;
}

TEST(Division, UnsignedQuotientAndRemainder) {
  struct Case {
    unsigned long a, b, q, r;
  };
  const Case cases[] = {
      {108100000, 1000, 108100, 0}, {7, 2, 3, 1},   {2, 7, 0, 2},
      {0, 5, 0, 0},                 {ULONG_MAX, 1, ULONG_MAX, 0},
      {ULONG_MAX, ULONG_MAX, 1, 0}, {ULONG_MAX, 2, ULONG_MAX / 2, 1},
      {1UL << 63, 3, (1UL << 63) / 3, (1UL << 63) % 3},
  };
  for (const Case& c : cases) {
    // None of the expected remainders is 12345, so a remainder that was never stored is noticed.
    unsigned long r = 12345;
    EXPECT_EQ(divMod(c.a, c.b, &r), c.q) << c.a << "/" << c.b;
    EXPECT_EQ(r, c.r) << c.a << "%" << c.b;
  }
  EXPECT_EQ(divMod(108100000UL, 1000UL, nullptr), 108100UL);
  unsigned long untouched = 77;
  // Division by zero returns 0 and leaves the remainder as it was.
  EXPECT_EQ(divMod(7UL, 0UL, &untouched), 0UL);
  EXPECT_EQ(untouched, 77UL);
}

TEST(Division, SignedQuotientTruncatesAndRemainderIsAMagnitude) {
  struct Case {
    long a, b, q, r;
  };
  // The remainder is a magnitude, so q * b + r does not rebuild a negative a: -7 / 2 gives -3 and
  // 1, and -3 * 2 + 1 is -5. The last case needs LONG_MAX, the largest magnitude that a long can
  // hold as a positive number.
  const Case cases[] = {
      {-7, 2, -3, 1}, {7, -2, -3, 1}, {-7, -2, 3, 1}, {7, 2, 3, 1}, {-6, 3, -2, 0},
      {LONG_MIN, 1, LONG_MIN, 0}, {LONG_MIN, 2, LONG_MIN / 2, 0}, {LONG_MAX, -1, -LONG_MAX, 0},
      {LONG_MIN + 1, LONG_MIN, 0, LONG_MAX},
  };
  for (const Case& c : cases) {
    long r = 12345;
    EXPECT_EQ(divMod(c.a, c.b, &r), c.q) << c.a << "/" << c.b;
    EXPECT_EQ(r, c.r) << c.a << "%" << c.b;
  }
  long untouched = -5;
  EXPECT_EQ(divMod(-7L, 0L, &untouched), 0L);
  EXPECT_EQ(untouched, -5L);
  EXPECT_EQ(divMod(-7L, 2L, nullptr), -3L);
}

TEST(ColorScale, BatteryScale) {
  const SColor red(255, 255, 0, 0), yellow(255, 255, 255, 0), green(255, 0, 255, 0);
  // The steps stand in ascending order of value; values outside them take the colour of the
  // nearest end.
  const std::array<ColorStep, 3> battery = {{{red, 0.2f}, {yellow, 0.5f}, {green, 1.0f}}};
  struct Case {
    float value;
    SColor color;
  };
  const Case cases[] = {
      // Halfway in single precision lands just below 127.5.
      {0.1f, red},   {0.2f, red},   {0.35f, SColor(255, 255, 127, 0)},
      {0.5f, yellow}, {0.75f, SColor(255, 128, 255, 0)}, {1.0f, green}, {1.5f, green},
      {-INFINITY, red}, {INFINITY, green},
  };
  for (const Case& c : cases) EXPECT_EQ(interpolateColor(battery, c.value), c.color) << c.value;

  // Alpha blends like the colour channels.
  const std::array<ColorStep, 2> fade = {{{SColor(0, 0, 0, 0), 0.0f}, {SColor(255, 255, 255, 255), 1.0f}}};
  // Exactly halfway gives 127.5, which rounds up to 128.
  EXPECT_EQ(interpolateColor(fade, 0.5f), SColor(128, 128, 128, 128));
  // With a single step there is no interval to blend across, so its colour applies everywhere.
  const std::array<ColorStep, 1> single = {{{yellow, 0.5f}}};
  EXPECT_EQ(interpolateColor(single, 0.9f), yellow);
}
