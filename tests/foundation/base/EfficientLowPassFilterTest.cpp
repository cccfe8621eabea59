/*
 * Checks a low-pass filter over timed samples. The first sample is taken as it is; each later one
 * is blended in, the old value's weight falling exponentially with the time since the last
 * accepted sample. Samples that come too soon or lie in the past leave the value alone.
 */
#include "EfficientLowPassFilter.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector3d.h>

TEST(EfficientLowPassFilter, TakesFirstSampleThenBlendsSpacedOnes) {
  // With a rate of ln 2 the old value's weight is halved every second.
  EfficientLowPassFilter<double, double> filter(std::log(2.0), 0.25);
  EXPECT_EQ(filter.getValue(), 0.0);
  EXPECT_EQ(filter.update(8.0, 10.0), 8.0);
  EXPECT_EQ(filter.update(100.0, 10.25), 8.0);  // not more than the minimum step later
  // The ignored sample at 10.25 did not move the last time, so a full second has passed since
  // 10.0: 8 * 0.5 + 0 * 0.5 = 4.
  EXPECT_DOUBLE_EQ(filter.update(0.0, 11.0), 4.0);  // one second halves the old weight
  EXPECT_DOUBLE_EQ(filter.update(4.0, 10.0), 4.0);  // a sample from the past changes nothing
  // Two seconds after 11.0 a quarter of the old weight is left: 4 * 0.25 + 12 * 0.75 = 10.
  EXPECT_DOUBLE_EQ(filter.update(12.0, 13.0), 10.0);
  EXPECT_DOUBLE_EQ(filter.getValue(), 10.0);
}

TEST(EfficientLowPassFilter, WeightParametersGiveTheRemainingWeight) {
  EfficientLowPassFilter<double, double> filter;
  // A tenth of the old weight remains after 10 seconds: 0 * 0.1 + 1 * 0.9 = 0.9, then 0.9 * 0.1 +
  // 0.9 = 0.99.
  filter.setWeightParameters(0.1, 10.0, 0.0);
  filter.update(0.0, 0.0);
  EXPECT_DOUBLE_EQ(filter.update(1.0, 10.0), 0.9);
  EXPECT_DOUBLE_EQ(filter.update(1.0, 20.0), 0.99);
}

TEST(EfficientLowPassFilter, ResetStartsAfresh) {
  EfficientLowPassFilter<double, double> filter(1.0, 0.001);
  filter.update(5.0, 100.0);
  EXPECT_TRUE(filter.isInitialized());
  // The given value is readable at once but does not count as a sample, so the next one replaces
  // it without blending.
  filter.reset(7.0);
  EXPECT_EQ(filter.getValue(), 7.0);
  EXPECT_FALSE(filter.isInitialized());
  EXPECT_EQ(filter.update(3.0, 0.0), 3.0);  // any time, even before the last one
}

TEST(EfficientLowPassFilter, VectorComponentsShareOneWeight) {
  EfficientLowPassFilter<irr::core::vector3d<double>, double> filter;
  filter.setWeightParameters(0.5, 1.0, 0.0);
  filter.update(irr::core::vector3d<double>(1, 2, 3), 0.0);
  const irr::core::vector3d<double> v = filter.update(irr::core::vector3d<double>(3, 2, 1), 1.0);
  EXPECT_DOUBLE_EQ(v.X, 2.0);
  EXPECT_DOUBLE_EQ(v.Y, 2.0);
  EXPECT_DOUBLE_EQ(v.Z, 2.0);
}

namespace {

// Follows every sample at once: a derived rule working on the base's own fields.
class FollowingFilter : public EfficientLowPassFilter<double, double> {
 public:
  const double& update(const double& sample, double time) override {
    value = sample;
    lastTime = time;
    initialized = true;
    return value;
  }
};

}  // namespace

TEST(EfficientLowPassFilter, DerivedFilterReplacesTheUpdateRule) {
  FollowingFilter following;
  // The call goes through a base reference to show that the override is used; the base's rule
  // would not reach 5 half a second after the 1.
  EfficientLowPassFilter<double, double>& filter = following;
  filter.setWeightParameters(0.1, 1.0, 10.0);
  filter.update(1.0, 0.0);
  EXPECT_EQ(filter.update(5.0, 0.5), 5.0);
  EXPECT_TRUE(filter.isInitialized());
}
