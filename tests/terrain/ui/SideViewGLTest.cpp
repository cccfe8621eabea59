// The side view drawn on OpenGL over a terrain ramp, with a control zone the profile crosses, the
// planned route with its climb, the aircraft and an altitude knob; kept as a picture in the build
// tree and checked by the pixels of the sky, the terrain, the band and the route.

#include "AirspaceElement.h"
#include "AirspaceRenderer.h"
#include "BoundedWait.h"
#include "ChartDataSetWriter.h"
#include "InstrumentFixture.h"
#include "Position_Data.h"
#include "SideProfiles.h"
#include "SideViewPanel.h"
#include "terrain/ui/ChartViewGLTest.h"

#include <memory>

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

  std::unique_ptr<AirspaceRenderer> airspaces;
  std::unique_ptr<ProfiledPlan> plan;
  std::unique_ptr<SideViewPanel> panel;
};

TEST_F(SideViewGLTest, TerrainRampAirspaceAndRoute) {
  // A climb from 300 m to 1500 m over 0.26 degrees north, over ground rising from 100 m to 865 m.
  plan->add({8.0, 49.92}, {8.0, 50.18}, 300, 1500);
  SideViewServices services;
  services.flight = &instruments.flight;
  services.plan = plan->manager.get();
  services.chart = [this] { return host->chart.get(); };
  services.kit = &kit;
  services.pages = host->panels.get();
  services.messages = &host->panels->getMessageArea();
  services.shared = &host->panels->getSharedSettings();
  services.forms = &host->panels->getForms();
  panel = std::make_unique<SideViewPanel>(context.get(), services);
  PointCall* profile = plan->deliver(100, 3);
  const core::rect<int> area(0, 0, 800, 400);
  // The airspaces along the profile are found a time slice per frame: frames until it shows.
  boundedwait::stepUntil(
      [&] {
        window.beginFrame(video::SColor(255, 0, 0, 0));
        panel->render(area);
        window.endFrame();
      },
      [&] { return panel->getShownProfile() == profile && profile->isFillingFinished(); });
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
