#include "EfficientLowPassFilter.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(EfficientLowPassFilter, TakesFirstSampleThenBlendsSpacedOnes) {
  EfficientLowPassFilter<double, double> filter(std::log(2.0), 0.25);
  EXPECT_EQ(filter.getValue(), 0.0);
  EXPECT_EQ(filter.update(8.0, 10.0), 8.0);
  EXPECT_EQ(filter.update(100.0, 10.25), 8.0);  // not more than the minimum step later
  EXPECT_DOUBLE_EQ(filter.update(0.0, 11.0), 4.0);  // one second halves the old weight
  EXPECT_DOUBLE_EQ(filter.update(4.0, 10.0), 4.0);  // a sample from the past changes nothing
  EXPECT_DOUBLE_EQ(filter.update(12.0, 13.0), 10.0);
  EXPECT_DOUBLE_EQ(filter.getValue(), 10.0);
}
