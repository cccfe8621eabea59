/*
 * Checks that a double is written as the shortest decimal text, without an exponent, that reads
 * back as the same double, up to the extremes of its range, and that values which are not finite
 * are written as words.
 */
#include "exactNumberText.h"

#include "convertTo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ExactNumberText, ShortestPlainTextThatReadsBackExactly) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {{0.1 + 0.2, "0.30000000000000004"},
               {-49.987654321, "-49.987654321"},
               {0.1, "0.1"},
               {0.00001, "0.00001"},
               {1234567.0, "1234567"},
               {-0.0, "-0"},
               {180.0, "180"}};
  for (const Case& c : cases) {
    EXPECT_EQ(exactNumberText(c.value), c.expected) << c.expected;
    // This comparison takes -0.0 and 0.0 as equal, so only the text check above covers the sign of
    // zero.
    EXPECT_EQ(convertStringTo<double>(exactNumberText(c.value)), c.value) << c.expected;
  }
  // The extremes fit, and still read back.
  for (double extreme : {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                         -std::numeric_limits<double>::min()}) {
    EXPECT_EQ(convertStringTo<double>(exactNumberText(extreme)), extreme);
  }
  EXPECT_EQ(exactNumberText(std::nan("")), "nan");
  EXPECT_EQ(exactNumberText(-std::numeric_limits<double>::infinity()), "-inf");
}
