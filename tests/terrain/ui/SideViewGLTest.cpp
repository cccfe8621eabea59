// The side view drawn on OpenGL over a terrain ramp, with a control zone the profile crosses, the
// planned route with its climb, the aircraft and an altitude knob; kept as a picture in the build
// tree and checked by the pixels of the sky, the terrain, the band and the route.

#include "AirspaceElement.h"
#include "AirspaceRenderer.h"
#include "BoundedWait.h"
#include "ManualClock.h"
#include "ChartDataSetWriter.h"
#include "InstrumentFixture.h"
#include "Position_Data.h"
#include "SideProfiles.h"
#include "SideViewPanel.h"
#include "terrain/ui/ChartViewGLTest.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace irr;

namespace {

class SideViewGLTest : public ChartViewGLTest {
 public:
  static void SetUpTestSuite() { openWindow(800, 400); }

 protected:
  void SetUp() override {
    ChartViewGLTest::SetUp();
    if (HasFatalFailure()) return;
    writeControlZone();
    airspaces = std::make_unique<AirspaceRenderer>(context.get());
    kit.renderers[IChartElement::AIRSPACE] = airspaces.get();
    openPanelHost();
    instruments.sensor->set(new Position_Data(8.0, 49.93, 0));
    instruments.sensor->set(new Altitude_Data(1100.0, 0));
    instruments.capture();
    plan = std::make_unique<ProfiledPlan>(&instruments.flight);
    host->panels->setProcedureManager(plan->manager.get());
  }
  void TearDown() override {
    panel.reset();
    host->panels->setProcedureManager(nullptr);
    plan.reset();
    host.reset();
    airspaces.reset();
    ChartViewGLTest::TearDown();
  }

  // A control zone from the surface to 2500 ft around the middle of the route.
  void writeControlZone() {
    AirspaceElement zone;
    zone.airspaceClass = "D";
    zone.name = "ZONE";
    zone.bottom = 0;
    zone.top = 2500;
    zone.vertices = {{7.9, 50.12}, {8.1, 50.12}, {8.1, 50.06}, {7.9, 50.06}};
    zone.recalculateBoundingBox();
    ChartDataSetWriter writer(tmp.file("ChartData/zone"));
    writer.add(&zone);
    ASSERT_TRUE(writer.finish());
    ASSERT_TRUE(ChartDataSetWriter::writeDescription(tmp.file("ChartData/zone.sci"), "Vantrel", "zone", 7, "zone"));
  }

  // The panel over the plan, drawn until the plan's profile shows with its airspaces (found a time
  // slice per frame); that profile.
  PointCall* openWithProfile() {
    SideViewServices services;
    services.flight = &instruments.flight;
    services.plan = plan->manager.get();
    services.chart = [this] { return host->chart.get(); };
    services.kit = &kit;
    services.pages = host->panels.get();
    services.events = &host->panels->getBroadcast();
    services.messages = &host->panels->getMessageArea();
    services.shared = &host->panels->getSharedSettings();
    services.forms = &host->panels->getForms();
    panel = std::make_unique<SideViewPanel>(context.get(), services);
    PointCall* profile = plan->deliver(100, 3);
    boundedwait::stepUntil([this] { drawFrame(); },
                           [&] { return panel->getShownProfile() == profile && profile->isFillingFinished(); });
    return profile;
  }
  void drawFrame() {
    window.beginFrame(video::SColor(255, 0, 0, 0));
    panel->render(core::rect<int>(0, 0, 800, 400));
    window.endFrame();
  }
  std::vector<video::SColor> pixels() const {
    std::vector<video::SColor> all;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 800; ++x) all.push_back(window.pixel(x, y));
    return all;
  }
  // The columns, first and last, in which two frames differ within the rows y0 to y1 and the
  // columns x0 to x1; {-1, -1} when they do not.
  static std::pair<int, int> differingColumns(const std::vector<video::SColor>& a, const std::vector<video::SColor>& b,
                                              int x0, int x1, int y0, int y1) {
    std::pair<int, int> span{-1, -1};
    for (int y = std::max(0, y0); y <= std::min(399, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(799, x1); ++x) {
        if (a[static_cast<size_t>(y * 800 + x)] == b[static_cast<size_t>(y * 800 + x)]) continue;
        span.first = span.first < 0 ? x : std::min(span.first, x);
        span.second = std::max(span.second, x);
      }
    return span;
  }

  std::unique_ptr<AirspaceRenderer> airspaces;
  std::unique_ptr<ProfiledPlan> plan;
  std::unique_ptr<SideViewPanel> panel;
};

TEST_F(SideViewGLTest, TerrainRampAirspaceAndRoute) {
  // A climb from 300 m to 1500 m over 0.26 degrees north, over ground rising from 100 m to 865 m.
  plan->add({8.0, 49.92}, {8.0, 50.18}, 300, 1500);
  PointCall* profile = openWithProfile();
  ASSERT_EQ(panel->getShownProfile(), profile);
  EXPECT_EQ(profile->crossings.size(), 1u);
  EXPECT_TRUE(window.save(artefactDir() + "/sideview-ramp.png"));

  // The sky's gradient at the top left, the terrain low on the right.
  const video::SColor sky = window.pixel(20, 20);
  EXPECT_GT(sky.getBlue(), sky.getRed() + 60) << std::hex << sky.color;
  const video::SColor ground = window.pixel(780, 390);
  EXPECT_GT(ground.getGreen(), ground.getBlue()) << std::hex << ground.color;
  // The zone's band lies over the middle of the profile, below 2500 ft, and changes the sky there.
  const double top = panel->getScale().getTop();
  const int bandY = static_cast<int>(400 - (600 - profile->minHeight) * 400 / (top - profile->minHeight));
  const video::SColor band = window.pixel(400, bandY);
  const video::SColor plainSky = window.pixel(400, 8);
  EXPECT_NE(band.color, plainSky.color);
  // The route's magenta somewhere on the column at a quarter of the width.
  bool magenta = false;
  for (int y = 0; y < 400; ++y) {
    const video::SColor c = window.pixel(200, y);
    magenta = magenta || (c.getRed() > 150 && c.getBlue() > 150 && c.getGreen() < 100);
  }
  EXPECT_TRUE(magenta);
}

}  // namespace

namespace {

// What the side view shows goes with what it is drawn from: a plan deleted takes its altitude knobs
// away in the next frame, and the aircraft leaves the view once its position and altitude are no
// longer current, as every other reader flags them. The knob at the profile's end stands as whole
// inside the view as the one in the middle.
TEST_F(SideViewGLTest, TheKnobsGoWithThePlanAndTheAircraftWithItsData) {
  ManualClock clock(100.0);
  instruments.freshRecords();
  instruments.capture();
  plan->add({8.0, 49.92}, {8.0, 50.05}, 300, 900);
  plan->add({8.0, 50.05}, {8.0, 50.18}, 900, 1500);
  plan->manager->plan().setCurrentProcedure(0);
  PointCall* profile = openWithProfile();
  ASSERT_EQ(panel->getShownProfile(), profile);
  ASSERT_EQ(profile->altitudeHandles.size(), 2u);
  drawFrame();
  const std::vector<video::SColor> planned = pixels();
  EXPECT_TRUE(window.save(artefactDir() + "/sideview-knobs.png"));
  drawFrame();
  ASSERT_TRUE(pixels() == planned) << "the view does not stand still";

  plan->manager->deleteAllProcedures();
  drawFrame();
  const std::vector<video::SColor> deleted = pixels();
  // Each knob's rows: the knobs are all that went, and both show as wide.
  const double range = panel->getScale().getRange();
  const int half = static_cast<int>(std::sqrt(800.0 * 400.0) * 0.025) / 2 + 1;
  std::vector<int> widths;
  for (const auto& [altitude, x0, x1] : {std::tuple<double, int, int>{900, 300, 500}, {1500, 700, 799}}) {
    const int y = static_cast<int>(400 - (altitude - profile->minHeight) * 400 / range);
    const std::pair<int, int> span = differingColumns(planned, deleted, x0, x1, y - half, y + half);
    ASSERT_GE(span.first, 0) << "no knob at " << altitude << " m";
    widths.push_back(span.second - span.first + 1);
  }
  EXPECT_GE(widths[1], widths[0] - 2) << "the knob at the end is cut by the view's edge";

  clock.advanceSecs(6);
  instruments.capture();
  drawFrame();
  const std::pair<int, int> aircraft = differingColumns(deleted, pixels(), 0, 799, 0, 399);
  EXPECT_GE(aircraft.first, 0) << "the aircraft stays where its silent data last put it";
  EXPECT_TRUE(window.save(artefactDir() + "/sideview-silent.png"));
}

}  // namespace
