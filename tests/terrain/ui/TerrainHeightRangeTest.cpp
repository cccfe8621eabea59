#include "terrainHeightRange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Range {
  float minimum, mean, maximum;
};

Range corrected(Range range) {
  correctHeightLimitsForTerrainGradient(range.minimum, range.mean, range.maximum);
  return range;
}

}  // namespace

TEST(TerrainHeightRange, SpreadsTheColoursOverAtLeastAThousandMetres) {
  const struct {
    Range given, expected;
  } cases[] = {
      {{100, 100, 100}, {100, 101, 1100}},      // flat
      {{0, 200, 500}, {-100, 200, 900}},        // stretched about 100 by two
      {{0, 500, 1500}, {0, 500, 1500}},         // wide enough
      {{500, 200, 0}, {-100, 200, 900}},        // reversed: put in order first
      {{300, 300.5f, 300.5f}, {300, 301, 1300}},  // a span below 1 m is flat
      {{300, 310, 300}, {300, 301, 1300}},      // min = max with the mean apart: no division by zero
  };
  for (const auto& c : cases) {
    const Range r = corrected(c.given);
    EXPECT_NEAR(r.minimum, c.expected.minimum, 1e-3) << c.given.minimum << " " << c.given.mean << " " << c.given.maximum;
    EXPECT_NEAR(r.mean, c.expected.mean, 1e-3);
    EXPECT_NEAR(r.maximum, c.expected.maximum, 1e-3);
    EXPECT_TRUE(std::isfinite(r.minimum) && std::isfinite(r.maximum));
    EXPECT_GE(r.maximum - r.minimum, 999.99f);
  }
}
