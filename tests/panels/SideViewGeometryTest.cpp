// The side view's scale and geometry: the worked examples of its top altitude, zoom and pinch, the
// airspace band edges, the grid, the nearest sample, the position event's texts and knob snapping.

#include "SideViewScale.h"
#include "sideViewGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace sideview;

namespace {

TEST(SideViewScale, AResetTakesTheTerrainAndTheOwnAltitude) {
  SideViewScale scale;
  // Own altitude 1000 m over terrain from 200 to 600 m: max(600 + 200, 1300, 1500).
  scale.step(200, 600, true, 1000);
  EXPECT_EQ(scale.getTop(), 1500);
  EXPECT_EQ(scale.getRange(), 1300);
  EXPECT_FALSE(scale.isResetPending());

  // Without an own altitude the terrain alone; a reset that keeps the top only raises it.
  scale.requestReset(true);
  scale.step(200, 600, false, 0);
  EXPECT_EQ(scale.getTop(), 1500);
  scale.requestReset(false);
  scale.step(200, 600, false, 0);
  EXPECT_EQ(scale.getTop(), 800);

  // Flat ground at sea level without an own altitude has no range: nothing can be drawn.
  scale.requestReset(false);
  scale.step(0, 0, false, 0);
  EXPECT_EQ(scale.getRange(), 0);
  EXPECT_FALSE((Frame{100, 100, 0, scale.getRange()}.isDrawable()));
}

TEST(SideViewScale, TopsOutOfRangeComeBackAFactorPerFrame) {
  SideViewScale scale;
  scale.step(0, 100, false, 0);
  scale.setTop(130000);
  scale.step(0, 100, false, 0);
  EXPECT_NEAR(scale.getTop(), 130000 / 1.5, 1e-6);
  scale.step(0, 100, false, 0);
  EXPECT_NEAR(scale.getTop(), 130000 / 1.5, 1e-6);

  scale.setTop(500);
  scale.step(490, 900, false, 0);
  EXPECT_EQ(scale.getTop(), 750);
  scale.step(490, 900, false, 0);
  EXPECT_EQ(scale.getTop(), 750);
}

TEST(SideViewScale, ZoomAndPinch) {
  SideViewScale scale;
  scale.setTop(4500);
  scale.zoomIn();
  scale.zoomIn();
  EXPECT_NEAR(scale.getTop(), 2000, 1e-9);
  scale.zoomOut();
  EXPECT_NEAR(scale.getTop(), 3000, 1e-9);

  // Spreading two fingers to twice their distance halves the top.
  scale.pinchStart(100);
  scale.pinchTo(200);
  EXPECT_NEAR(scale.getTop(), 1500, 1e-9);
  // Two fingers that went down on one point give no scale.
  scale.pinchStart(0);
  scale.pinchTo(50);
  EXPECT_NEAR(scale.getTop(), 1500, 1e-9);
}

TEST(SideViewGeometry, AirspaceBandEdges) {
  const Frame frame{400, 200, 100, 1900};
  const std::vector<float> ground = {100, 300, 500, 700};
  std::vector<int> out;
  size_t used = 0;
  const struct {
    AirspaceLimit limit;
    bool upper;
    int first, last;
    std::vector<int> expected;
  } cases[] = {
      {{0, AirspaceLimit::MSL}, true, 0, 3, {0, 0}},
      {{-999999, AirspaceLimit::AGL}, false, 0, 3, {200, 200}},
      // 1000 ft MSL: 304.8 m, y = 200 - 204.8 * 200 / 1900.
      {{1000, AirspaceLimit::MSL}, true, 1, 2, {178, 178}},
      // 1000 ft above the ground, sample by sample.
      {{1000, AirspaceLimit::AGL}, false, 1, 3, {146, 125, 104}},
      {{1000, AirspaceLimit::AGL}, false, 2, 2, {125, 125}},
      // FL 10 at the standard pressure is 1000 ft.
      {{1000, AirspaceLimit::FL}, true, 0, 3, {178, 178}},
  };
  for (const auto& c : cases) {
    fillSideAltitudeArray(out, used, c.limit, c.upper, c.first, c.last, ground, frame, 1013.25);
    EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + static_cast<long>(used)), c.expected)
        << c.limit.feet << " " << c.limit.reference;
  }
  // A higher sea-level pressure lifts a flight level.
  fillSideAltitudeArray(out, used, {1000, AirspaceLimit::FL}, true, 0, 3, ground, frame, 1033.25);
  EXPECT_LT(out[0], 178);
  EXPECT_GE(out.size(), 3u);
}

TEST(SideViewGeometry, GridLines) {
  // 500 ft terrain to a top of 10000 ft: every thousand feet from 1000 to 9000.
  const double ground = 500 * 0.3048;
  EXPECT_EQ(gridLinesFeet(ground, 10000 * 0.3048 - ground, 10000 * 0.3048),
            (std::vector<int>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}));
  // A top of 60000 ft: steps of 11000 ft.
  EXPECT_EQ(gridLinesFeet(ground, 60000 * 0.3048 - ground, 60000 * 0.3048),
            (std::vector<int>{1000, 12000, 23000, 34000, 45000, 56000}));
}

TEST(SideViewGeometry, SamplesPositionsAndKnobs) {
  const std::vector<ChartPosition> positions = {{8.0, 50.0}, {8.1, 50.0}, {8.2, 50.0}, {8.1, 50.0}};
  double distance = -1;
  EXPECT_EQ(nearestSample(positions, {8.11, 50.0}, &distance), 1u);
  EXPECT_NEAR(distance, 0.01 * 111194.94 * std::cos(50.0 / 57.29577951308232), 5.0);
  EXPECT_EQ(nearestSample({}, {8.11, 50.0}, nullptr), 0u);

  EXPECT_EQ(positionEventParameters({11.58263, 48.35}).at("longitude"), "11.5826");
  EXPECT_EQ(positionEventParameters({11.58263, 48.35}).at("latitude"), "48.35");

  EXPECT_EQ(sampleUnder(100, 100, 400, 250), 0);
  EXPECT_EQ(sampleUnder(499, 100, 400, 250), 249);
  EXPECT_EQ(sampleUnder(99, 100, 400, 250), -1);
  EXPECT_EQ(sampleUnder(500, 100, 400, 250), -1);
  EXPECT_EQ(sampleUnder(150, 100, 0, 250), -1);

  EXPECT_NEAR(snapKnobAltitude(1234, 0, units::FEET), 1219.2, 1e-9);
  EXPECT_EQ(snapKnobAltitude(1234, 0, units::METRES), 1200);
  EXPECT_EQ(snapKnobAltitude(1234, 0, units::KILOMETRES), 1234);
  EXPECT_EQ(snapKnobAltitude(-50, 10, units::KILOMETRES), 10);
}

}  // namespace
