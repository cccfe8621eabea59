/*
 * Checks a time series that holds a limited number of samples and can feed two further series, a
 * derivative and an integral. An accepted sample is passed on as a slope stamped at the middle of
 * its interval and as a running area stamped at its end; a dropped one leaves the chain unchanged.
 * The chained series are created with new, handed over as raw pointers and not deleted here, and
 * are inspected while the list that received them is in scope. Smoothing weighs samples by age
 * relative to the newest, and angle series work the short way round.
 */
#include "SampleList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Vector = irr::core::vector3d<double>;

TEST(SampleList, CapacityIsThreeBlurWidthsAtTheMinimumSpacing) {
  struct Case {
    double step, width;
    int capacity;
  } cases[] = {{0.001, 1.0, 3000}, {0.025, 1.0, 120}, {0.05, 1.0, 60}};
  // Three widths divided by the spacing: 3 * 1.0 / 0.025 = 120.
  for (const Case& c : cases) EXPECT_EQ(SampleList<double>(0, 0, nullptr, c.step, c.width).getCapacity(), c.capacity);

  SampleList<double> list(0, 0, nullptr, 0.05, 1.0);
  for (int i = 1; i <= 61; ++i) list.addSample(i, i * 0.1);
  // The constructor already stored 0 at time 0, so 61 additions make 62 samples for 60 places, and
  // the two oldest, 0 and 1, are pushed out.
  EXPECT_EQ(list.getSamples().size(), 60u);
  EXPECT_EQ(list.getSamples().front().value, 2);
}

TEST(SampleList, DerivativeAtTheMidpointsAndCloseSamplesDropped) {
  auto* derivative = new SampleList<double>(0, 0, nullptr, 0.001, 1.0);
  SampleList<double> altitude(100, 10.0, derivative, 0.001, 1.0);
  EXPECT_TRUE(altitude.addSample(110, 11.0));
  // The slope is (110 - 100) / (11 - 10) = 10, stamped halfway between 10.0 and 11.0.
  EXPECT_DOUBLE_EQ(derivative->getSamples().back().value, 10.0);
  EXPECT_DOUBLE_EQ(derivative->getSamples().back().time, 10.5);
  // Within the spacing of the newest sample, or going back in time: nothing changes anywhere.
  EXPECT_FALSE(altitude.addSample(500, 11.001));
  EXPECT_FALSE(altitude.addSample(500, 10.5));
  EXPECT_EQ(altitude.getSamples().size(), 2u);
  EXPECT_EQ(derivative->getSamples().size(), 2u);
  // Popping takes the derivative's newest sample with it.
  EXPECT_TRUE(altitude.popLastSample());
  EXPECT_EQ(derivative->getSamples().size(), 1u);
  // Only the starting sample is left, and the list refuses to give that one up.
  EXPECT_FALSE(altitude.popLastSample());
}

TEST(SampleList, IntegralRunsOnFromItsNewestValue) {
  auto* integral = new SampleList<double>(1000, 0, nullptr, 0.001, 1.0);
  auto* derivative = new SampleList<double>(0, 0, nullptr, 0.025, 1.0);
  SampleList<double> altitude(100, 10.0, integral, derivative, 0.001, 1.0, false, 1.0);
  ASSERT_TRUE(altitude.addSample(110, 11.0));
  EXPECT_DOUBLE_EQ(derivative->newest().value, 10.0);
  // A trapezoid is added to the starting 1000: (100 + 110) / 2 * 1 = 105. The next step adds (110
  // + 90) / 2 * 2 = 200, giving 1305. The gap between the integral's own start at 0 and the first
  // altitude at 10.0 adds nothing.
  EXPECT_DOUBLE_EQ(integral->newest().value, 1105.0);
  EXPECT_DOUBLE_EQ(integral->newest().time, 11.0);
  ASSERT_TRUE(altitude.addSample(90, 13.0));
  EXPECT_DOUBLE_EQ(integral->newest().value, 1305.0);
  // A dropped sample reaches neither chained series.
  EXPECT_FALSE(altitude.addSample(0, 13.0005));
  EXPECT_EQ(integral->getSamples().size(), 3u);
  EXPECT_EQ(derivative->getSamples().size(), 3u);
}

TEST(SampleList, WithoutCapacityOnlyTheFirstSampleIsEverHeld) {
  SampleList<double> list(5, 1.0, nullptr, 0.01, 0.0);
  EXPECT_EQ(list.getCapacity(), 0);
  EXPECT_EQ(list.calcLastValueBlured(), 5);
  // With no places, the constructor's sample survives only until this first addition, which
  // returns true yet leaves the list empty. The blurred value of an empty list is 0.
  EXPECT_TRUE(list.addSample(6, 2.0));
  EXPECT_TRUE(list.getSamples().empty());
  EXPECT_TRUE(list.addSample(7, 3.0));
  EXPECT_TRUE(list.getSamples().empty());
  EXPECT_EQ(list.calcLastValueBlured(), 0);
}

TEST(SampleList, BlurredValueWeighsByDistanceFromTheNewestSample) {
  SampleList<Vector> list(Vector(4, 0, 0), 0.0, nullptr, 0.001, 1.0);
  EXPECT_EQ(list.calcLastValueBlured(), Vector(4, 0, 0));
  list.addSample(Vector(0, 2, 0), 1.0);
  // One width of distance from the newest sample gives a weight of exp(-0.5), about 0.607, against
  // 1 for the newest. X is then 4 * 0.607 / 1.607, about 1.51, and the blurred time about 0.62.
  const double w = std::exp(-0.5);
  const Vector blurred = list.calcLastValueBlured();
  EXPECT_NEAR(blurred.X, 4 * w / (1 + w), 1e-12);
  EXPECT_NEAR(blurred.Y, 2 / (1 + w), 1e-12);
  EXPECT_NEAR(list.getBlurredTime(), 1 / (1 + w), 1e-12);
}

TEST(SampleList, ValueAtInterpolatesInsideAndExtrapolatesAtBothEnds) {
  SampleList<double> single(7, 1.0, nullptr, 0.001, 1.0);
  EXPECT_EQ(single.getValueAt(-5), 7);
  SampleList<double> list(0, 0.0, nullptr, 0.001, 10.0);
  list.addSample(10, 1.0);
  list.addSample(30, 2.0);
  struct Case {
    double time, value;
  } cases[] = {{-1.0, -10}, {0.0, 0}, {0.5, 5}, {1.0, 10}, {1.5, 20}, {2.0, 30}, {3.0, 50}};
  // Outside the samples the slope of the nearest pair is carried on: 0 - 10 at time -1, and 30 +
  // 20 at time 3.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(list.getValueAt(c.time), c.value) << c.time;
}

TEST(SampleList, AnglesPassTheShortWayRoundToTheDerivative) {
  struct Case {
    double from, to, rate;
  } cases[] = {{359, 1, 2}, {1, 359, -2}, {350, 10, 20}, {0, 180, 180}, {180, 0, -180}, {10, 740, 10}};
  for (const Case& c : cases) {
    auto* rate = new SampleList<double>(0, 0, nullptr, 0.001, 1.0);
    SampleList<double> heading(c.from, 1.0, rate, 0.001, 1.0, true);
    heading.addSample(c.to, 2.0);
    // The interval is 1, so the rate equals the folded difference: 1 - 359 = -358 becomes 2, and
    // 740 - 10 = 730 becomes 10. Exactly half a turn keeps its sign.
    EXPECT_DOUBLE_EQ(rate->newest().value, c.rate) << c.from << " to " << c.to;
    EXPECT_DOUBLE_EQ(rate->newest().time, 1.5);
    // The blurred value is a mean direction: no farther from the newer sample than the older one is.
    EXPECT_LE(std::fabs(fold180(heading.calcLastValueBlured() - c.to)), std::fabs(fold180(c.to - c.from)) + 1e-9);
  }
  // Samples are kept as given; each new difference is folded on its own.
  auto* rate = new SampleList<double>(0, 0, nullptr, 0.025, 1.0);
  SampleList<double> track(350, 0.0, rate, 0.025, 1.0, true);
  track.addSample(10, 1.0);
  EXPECT_DOUBLE_EQ(rate->newest().value, 20);
  track.addSample(700, 2.0);  // 700 is 340: thirty degrees to the left
  EXPECT_DOUBLE_EQ(rate->newest().value, -30);
  // Without the flag the difference is taken as it is.
  SampleList<double> plain(350, 0.0, new SampleList<double>(0, 0, nullptr, 0.025, 1.0), 0.025, 1.0);
  plain.addSample(10, 1.0);
  EXPECT_DOUBLE_EQ(plain.getDerivative()->newest().value, -340);
}

TEST(SampleList, AnglesAverageTheShortWayRound) {
  // Two samples a second apart: the newer weighs 1, the older w.
  const double w = std::exp(-0.5);
  // The older sample counts by its folded offset from the newer, with a share of w / (1 + w),
  // about 0.378. From 359 to 1 the offset is -2, so the mean is 1 - 0.755 = 0.245.
  struct Case {
    double older, newer, blurred;
  } cases[] = {{359, 1, 1 - 2 * w / (1 + w)},
               {1, 359, 359 + 2 * w / (1 + w)},
               {350, 20, 20 - 30 * w / (1 + w)},
               {90, 100, 100 - 10 * w / (1 + w)}};
  for (const Case& c : cases) {
    SampleList<double> track(c.older, 0.0, nullptr, 0.001, 1.0, true);
    track.addSample(c.newer, 1.0);
    const double blurred = track.calcLastValueBlured();
    EXPECT_GE(blurred, 0);
    EXPECT_LT(blurred, 360);
    EXPECT_NEAR(blurred, c.blurred, 1e-9) << c.older << " and " << c.newer;
    EXPECT_NEAR(track.getBlurredTime(), 1 / (1 + w), 1e-12);
  }
  // Of equal weight, 359 and 1 average to north; as plain numbers they average to 180.
  SampleList<double> track(359, 0.0, nullptr, 0.001, 1.0, true);
  track.addSample(1, 0.002);
  // At 0.002 apart the weights differ by about two millionths. That moves this mean by about 1e-6
  // but the plain one, spread over 358, by about 2e-4, hence the wider tolerance there.
  EXPECT_NEAR(fold180(track.calcLastValueBlured()), 0, 1e-5);
  SampleList<double> plain(359, 0.0, nullptr, 0.001, 1.0);
  plain.addSample(1, 0.002);
  EXPECT_NEAR(plain.calcLastValueBlured(), 180, 1e-3);
}
