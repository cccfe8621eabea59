#include "AirportChart.h"
#include "LongFinalProfile.h"
#include "TrafficPatternApproach.h"
#include "TrafficPatternProfile.h"
#include "approachDescent.h"

#include <gtest/gtest.h>

namespace {

constexpr double FT = 0.3048;

}  // namespace

// The fix's altitude for the standard 500 ft per NM, to the nearest 100 ft (halves away from zero).
TEST(ApproachDescent, TheFixAltitudeAndDescentRateRoundAsTheDialogShowsThem) {
  const struct {
    double distance, elevation;
    int altitude;
  } altitudes[] = {{10, 1500, 6500}, {5, 1500, 4000}, {1, 1500, 2000}, {10, 1449, 6400}, {1, -1300, -800},
                   {1, 1450, 2000}, {1, -1450, -1000}};
  for (const auto& c : altitudes) {
    EXPECT_EQ(fixAltitudeFor(c.distance, STANDARD_DESCENT_RATE, c.elevation), c.altitude) << c.distance << " "
                                                                                          << c.elevation;
  }
  const struct {
    double altitude, elevation, distance;
    int rate;
    const wchar_t* line;
  } rates[] = {
      {6500, 1500, 10, 500, L"=> Descent Rate: 500 ft/NM (4.7°)"},
      {3100, 1500, 5, 320, L"=> Descent Rate: 320 ft/NM (3.0°)"},
      {1000, 1500, 5, -100, L"=> Descent Rate: -100 ft/NM (-0.9°)"},
  };
  for (const auto& c : rates) {
    int rate = 0;
    ASSERT_TRUE(descentRateFor(c.altitude, c.elevation, c.distance, rate));
    EXPECT_EQ(rate, c.rate);
    EXPECT_EQ(descentRateLine(rate), c.line);
  }
  // At distance 0 there is no rate, nor for an elevation the chart data garbled: it stays as it was.
  int rate = 320;
  EXPECT_FALSE(descentRateFor(3100, 1500, 0, rate));
  EXPECT_FALSE(descentRateFor(30000, -2147483648.0, 1, rate));
  EXPECT_EQ(rate, 320);
}

namespace {

class ApproachProfileTest : public ::testing::Test {
 protected:
  ApproachProfileTest() { airports.open(); }

  // Airport 0's runway 09L at 1500 ft.
  ApproachDialogValues values(int distance, int altitude, int rate) {
    ApproachDialogValues v;
    v.runway = {0, 0, 90.0, true};
    v.elevationFeet = 1500;
    v.distanceNm = distance;
    v.altitudeFeet = altitude;
    v.descentRate = rate;
    return v;
  }
  ApproachServices services() { return {airports.chart.get(), nullptr}; }
  double fixDistance(const AApproach& approach) {
    return calcDistance2(approach.getThreshold(), approach.getFinalPosition()) / 1852.0;
  }

  AirportChart airports;
  FixtureFactory factory;
};

}  // namespace

TEST_F(ApproachProfileTest, TheProfilesAreLabelledWithTheirDistances) {
  EXPECT_EQ(LongFinalProfile(10).getLabel(), L"10NM Final");
  EXPECT_EQ(LongFinalProfile(5).getDistance(), 5u);
  EXPECT_EQ(TrafficPatternProfile(true).getLabel(), L"Left Traffic Pattern");
  EXPECT_EQ(TrafficPatternProfile(false).getLabel(), L"Right Traffic Pattern");
  EXPECT_EQ(TrafficPatternProfile(false).getDistance(), 1u);
}

// The fix is at least as high as the descent over the fallback distance above the airport: with
// the box at 1000 ft and a rate of -100 the final's fix lies at 1490 ft.
TEST_F(ApproachProfileTest, TheFixLiesAtTheDistanceAndNoLowerThanTheDescentAboveTheAirport) {
  const std::unique_ptr<AApproach> low = LongFinalProfile(5).create(services(), values(5, 1000, -100), &factory);
  ASSERT_TRUE(low);
  EXPECT_EQ(low->getAppId(), "FinalApproach");
  EXPECT_NEAR(low->getFafAltitude(), 1490 * FT, 1e-9);
  EXPECT_NEAR(fixDistance(*low), 5.0, 1e-3);
  const std::unique_ptr<AApproach> high = LongFinalProfile(5).create(services(), values(5, 4000, 500), &factory);
  EXPECT_NEAR(high->getFafAltitude(), 4000 * FT, 1e-9);

  const std::unique_ptr<AApproach> circuit =
      TrafficPatternProfile(true).create(services(), values(1, 2000, 500), &factory);
  ASSERT_TRUE(circuit);
  auto* pattern = dynamic_cast<TrafficPatternApproach*>(circuit.get());
  ASSERT_NE(pattern, nullptr);
  EXPECT_TRUE(pattern->isLeft());
  EXPECT_NEAR(pattern->getPatternAltitude(), 762.0, 1e-9);
  EXPECT_NEAR(fixDistance(*circuit), 1.0, 1e-3);

  // A distance of 0 puts the fix 0.1 NM out for a final and 0.5 NM for a circuit.
  EXPECT_NEAR(fixDistance(*LongFinalProfile(5).create(services(), values(0, 0, 500), &factory)), 0.1, 1e-4);
  EXPECT_NEAR(fixDistance(*TrafficPatternProfile(false).create(services(), values(0, 0, 500), &factory)), 0.5, 1e-4);
  EXPECT_NEAR(LongFinalProfile(5).create(services(), values(0, 0, 500), &factory)->getFafAltitude(), 1550 * FT,
              1e-9);
}
