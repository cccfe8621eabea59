// What the 3D view computes for its scene: the view area, labels' order, fading and lift, the
// traffic labels and range, and the gates of the tunnel drawn without a tunnel mesh.

#include "Map3D.h"
#include "Map3DLabels.h"
#include "TunnelGates.h"
#include "mathUtils.h"
#include "traffic3D.h"
#include "units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

TEST(Map3DSceneValues, TheViewAreaSpansTwiceTheRangeAndFoldsAtTheAntimeridian) {
  double area[4];
  Map3D::viewAreaAround(ChartPosition{179.9, 0}, 25000, area);
  EXPECT_NEAR(area[0], 179.675, 1e-3);
  EXPECT_NEAR(area[2], -179.875, 1e-3);
  EXPECT_NEAR(area[1] - area[3], 50000 / 111194.940345393, 1e-9);
  // Near the pole the longitude span is not divided by a cosine of nearly 0.
  Map3D::viewAreaAround(ChartPosition{10, 89.95}, 25000, area);
  const double lonSpan = 50000 / 111194.940345393 / 0.0017453281610231236;
  EXPECT_NEAR(area[2] - area[0] + (area[2] < area[0] ? 360 : 0), std::fmod(lonSpan, 360.0), 1e-6);
  EXPECT_NEAR(area[1], 89.95 + 25000 / 111194.940345393, 1e-9);  // not folded
}

TEST(Map3DSceneValues, LabelsAreDrawnFarthestFirstAndFadeOutTowardsTheRange) {
  Map3DLabels labels;
  const auto frame = [&labels](std::initializer_list<double> distances) {
    labels.clear();
    for (double distance : distances) {
      SortedLabel& label = labels.add();
      label.distance = distance;
      label.text = std::to_wstring(distance);
    }
    labels.arrange();
    std::vector<std::wstring> texts;
    for (const SortedLabel* label : labels.inDrawingOrder()) texts.push_back(label->text);
    return texts;
  };
  // 1000.0 m and 1000.1 m are both 3281 ft: only the later one is kept.
  EXPECT_EQ(frame({1000.0, 1000.1, 5000.0, 200.0}),
            (std::vector<std::wstring>{L"5000.000000", L"1000.100000", L"200.000000"}));
  // The next frame reuses the slots: nothing of the last frame's labels shows, a slot's colour
  // included.
  labels.clear();
  labels.add().backgroundColor = irr::video::SColor(0xff00ff00);
  labels.clear();
  EXPECT_FALSE(labels.add().backgroundColor.has_value());
  EXPECT_EQ(frame({200.0, 1000.1, 1000.0}), (std::vector<std::wstring>{L"1000.000000", L"200.000000"}));
  const struct {
    double share;
    float fade;
    int textAlpha, backgroundAlpha;
  } fades[] = {{0.5, 1, 255, 255}, {0.9, 1, 255, 255}, {0.95, 0.5f, 128, 64}, {1.0, 0, 0, 0}, {2.0, 0, 0, 0}};
  for (const auto& f : fades) {
    const float fade = Map3DLabels::fade(f.share * 25000, 25000);
    EXPECT_NEAR(fade, f.fade, 1e-6) << f.share;
    const irr::video::SColor text = Map3DLabels::fadedText(irr::video::SColor(0xff102030), fade);
    EXPECT_EQ(static_cast<int>(text.getAlpha()), f.textAlpha) << f.share;
    const irr::video::SColor inverted = Map3DLabels::fadedBackground(std::nullopt, text, fade);
    EXPECT_EQ(static_cast<int>(inverted.getAlpha()), f.backgroundAlpha) << f.share;
    EXPECT_EQ(inverted.getRed(), 255u - 0x10);
  }
  EXPECT_EQ(Map3DLabels::lift(25000, 25000, 800), 100);
  EXPECT_EQ(Map3DLabels::lift(50000, 25000, 800), 100);
  EXPECT_EQ(Map3DLabels::lift(12500, 25000, 800), 50);
}

// A label is left out when its box or its stem meets a tape, a read-out or a text of the flight
// display: a label above the speed tape whose stem runs down across it counts as on the tape.
TEST(Map3DSceneValues, ALabelKeepsOffTheFlightDisplayWithItsBoxAndItsStem) {
  const std::vector<irr::core::rect<int>> display = {{100, 200, 200, 500}, {400, 420, 700, 470}};
  const irr::core::rect<int> aboveTape(120, 100, 180, 130);
  const irr::core::vector2di groundBelowTape(150, 600);
  const irr::core::vector2di groundBeside(260, 600);
  const struct {
    const char* what;
    irr::core::rect<int> box;
    const irr::core::vector2di* stemBase;
    bool meets;
  } cases[] = {
      {"clear, without a stem", aboveTape, nullptr, false},
      {"its stem down across the speed tape", aboveTape, &groundBelowTape, true},
      {"its stem slanting past the tape", {230, 100, 290, 130}, &groundBeside, false},
      {"its box on the desired track's box", {430, 400, 490, 430}, nullptr, true},
      {"touching a box's corner", {40, 150, 101, 201}, nullptr, true},
  };
  for (const auto& c : cases) EXPECT_EQ(Map3DLabels::meetsAny(c.box, c.stemBase, display), c.meets) << c.what;
}

TEST(Map3DSceneValues, TrafficShowsItsHeightInWholeTensUpTo25NauticalMiles) {
  const struct {
    double metres;
    double metresPerUnit;
    const wchar_t* text;
  } cases[] = {{1234, 1, L"+1230"}, {1234, units::METRES_PER_FOOT, L"+4050"}, {-4, 1, L"+0"}, {-6, 1, L"-10"},
               {0, 1, L"+0"},       {-1234, 1, L"-1230"}};
  std::wstring text = L"a longer text than any height";
  for (const auto& c : cases) {
    trafficHeightText3D(c.metres, c.metresPerUnit, text);
    EXPECT_EQ(text, c.text) << c.metres;
  }
  EXPECT_TRUE(isTrafficInRange3D(46300));
  EXPECT_FALSE(isTrafficInRange3D(46300.01));
}

namespace {

CourseElement point(double longitude, double latitude, double altitude, double bearing, bool entry = false) {
  CourseElement e;
  e.position = ChartPosition{longitude, latitude};
  e.altitude = altitude;
  e.bearing = bearing;
  e.isEntry = entry;
  return e;
}

}  // namespace

TEST(Map3DSceneValues, TheTunnelsGatesFollowTheCourseAroundTheAircraft) {
  const ChartPosition aircraft{8, 50};
  EXPECT_TRUE(tunnelGates({point(8, 50, 500, 0)}, aircraft, 500, 1000).empty());
  // North along one leg of about 5.6 km, the aircraft 0.02 degrees along it: gates every kilometre
  // ahead of it with one on the end, and back to the leg's start.
  const CourseList leg = {point(8, 50, 500, 0), point(8, 50.05, 500, 0)};
  const ChartPosition middle{8, 50.02};
  const std::vector<TunnelGate> gates = tunnelGates(leg, middle, 500, 1000);
  const double length = calcDistance2(leg.front().position, leg.back().position);
  const double behind = calcDistance2(leg.front().position, middle);
  const double along[] = {3000, 4000, 5000, length, 2000, 1000, 0};
  ASSERT_EQ(gates.size(), std::size(along));
  for (size_t i = 0; i < gates.size(); ++i) {
    EXPECT_NEAR(gates[i].position.Z, along[i] - behind, 2) << i;
    EXPECT_FLOAT_EQ(gates[i].position.Y, 500);
  }
  // No two gates on one place: the end of the closest leg carries one, even where a step lands on it.
  const CourseList exact = {point(8, 50, 500, 0), point(8, 50 + 2000 / 111194.9, 500, 0)};
  const std::vector<TunnelGate> onEnd = tunnelGates(exact, aircraft, 500, 1000);
  for (size_t i = 0; i < onEnd.size(); ++i) {
    for (size_t j = i + 1; j < onEnd.size(); ++j) EXPECT_GT(onEnd[i].position.getDistanceFrom(onEnd[j].position), 1);
  }
  // A route of two legs: the later leg's gates turn from its start's course to its end's, and the
  // way in is marked.
  const CourseList route = {point(8, 50, 500, 0, true), point(8, 50.02, 500, 0, true), point(8.03, 50.02, 800, 90)};
  const std::vector<TunnelGate> turned = tunnelGates(route, aircraft, 500, 1000);
  EXPECT_TRUE(turned.front().entry);
  bool rising = false;
  for (const TunnelGate& gate : turned) rising = rising || (gate.course > 0 && gate.course < 90 && gate.position.Y > 500);
  EXPECT_TRUE(rising);
  EXPECT_FLOAT_EQ(turned.back().course, 90);
  // Across north the gates turn the short way: between courses 350 and 10 none stands across.
  const CourseList acrossNorth = {point(8, 50, 500, 350), point(8, 50.02, 500, 10)};
  const std::vector<TunnelGate> north = tunnelGates(acrossNorth, aircraft, 500, 1000);
  ASSERT_GT(north.size(), 2u);
  for (const TunnelGate& gate : north) EXPECT_LE(std::fabs(fold180(gate.course)), 10.001) << gate.course;
}

TEST(Map3DSceneValues, TheGatesAreTwiceTheCheckedTolerances) {
  ProcedureSettings settings;
  TunnelGateSize size = tunnelGateSize(settings);
  EXPECT_FLOAT_EQ(size.width, 33);
  EXPECT_FLOAT_EQ(size.height, 33);
  settings.checkCourse = settings.checkAltitude = true;
  settings.positionTolerance = 50;
  settings.altitudeTolerance = 20;
  size = tunnelGateSize(settings);
  EXPECT_FLOAT_EQ(size.width, 100);
  EXPECT_FLOAT_EQ(size.height, 40);
}
