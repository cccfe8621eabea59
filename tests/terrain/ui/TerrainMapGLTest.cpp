// The moving map over terrain on OpenGL under Xvfb: the terrain manager the navigation database
// makes colours the map's terrain image on its thread, and the map shades it on the graphics
// processor. The manager hands the image to the panels of the panel manager's page, so the map is
// one of them. A coast with a ramp inland and hills beyond; the picture is left as
// terrain-map-coast.png.

#include "Altitude_Data.h"
#include "BoundedWait.h"
#include "ManualClock.h"
#include "MapPageHarness.h"
#include "SharedGLWindowTest.h"
#include "TerrainFixtures.h"
#include "TerrainManagerFactory.h"
#include "TerrainShading2D.h"
#include "shaderMaterial.h"
#include "shaderSource.h"

#include <cstdlib>
#include <memory>

using irr::core::vector2d;
using irr::video::SColor;

namespace {

class TerrainMapGL : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(800, 600); }

 protected:
  TerrainMapGL() { setShaderDirectory(sourceDir() + "/media/Shaders/"); }

  vector2d<int> screenPixel(Map2D* map, ChartPosition p) {
    const irr::core::vector2df at = map->calcScreenCoordinatesf32(p.longitude, p.latitude, false);
    return {static_cast<int>(std::lround(at.X)) + harness->rect.UpperLeftCorner.X,
            static_cast<int>(std::lround(at.Y)) + harness->rect.UpperLeftCorner.Y};
  }

  std::unique_ptr<MapPageHarness> harness;
};

}  // namespace

TEST_F(TerrainMapGL, TheMapShowsTheCoastAndTheTerrainColours) {
  ASSERT_TRUE(window.ok());
  TerrainShading2D shading(window.device());
  ASSERT_NE(shading.getTerrainMaterial(), SHADER_FALLBACK_MATERIAL);
  TerrainHostServices services;
  services.device = window.device();
  services.flight = [this]() -> const FlightData* { return harness ? &harness->flight : nullptr; };
  TerrainManagerFactory factory(services, 8UL << 30, 4);
  // The harness's chart holds the factory's terrain manager: it goes first however the case ends.
  struct HarnessFirst {
    std::unique_ptr<MapPageHarness>& harness;
    ~HarnessFirst() { harness.reset(); }
  } harnessFirst{harness};
  Map2DConstruction construction;
  construction.terrainShading = &shading;
  harness = std::make_unique<MapPageHarness>(window.device(), std::vector<Airport>{}, construction, nullptr, "", &factory);
  factory.setPanels(&harness->panels->getBroadcast(), &harness->panels->getBroadcast(),
                    &harness->panels->getSharedSettings());

  // The coast at 8.25 E, the land rising to 900 m at 9 E and on to 2400 m at 10 E; hills south.
  {
    harness->home.write("Terrain/.keep", "");
    TestTerrain terrain(harness->home.file("Terrain"));
    ASSERT_TRUE(terrain.write(8, 47, terraintiles::coast(300, 900)));
    ASSERT_TRUE(terrain.write(9, 47, terraintiles::ramp(900, 2400)));
    ASSERT_TRUE(terrain.write(8, 46, terraintiles::hills(600, 400, 1)));
    ASSERT_TRUE(terrain.write(9, 46, terraintiles::hills(1400, 900, 2)));
    ASSERT_TRUE(terrain.prepareLevels());
  }
  ManualClock clock(100);
  Map2D* map = harness->load(0, 0, 1, 1);
  ASSERT_NE(map, nullptr);
  ASSERT_NE(harness->chart->getTerrainManager(), nullptr);
  harness->sensor.set(new Altitude_Data(1500, 0));
  harness->fly({8.8, 47.5}, 0);
  const ChartPosition sea{8.15, 47.5}, lowLand{8.4, 47.5}, highLand{9.3, 47.5};
  // Frames until the terrain image has come and is drawn (bounded).
  bool shown = false;
  boundedwait::stepUntil(
      [&] {
        clock.advanceMs(250);
        // The program's frame step hands the terrain thread's image over; drawing does not.
        harness->chart->getTerrainManager()->Update();
        shown = map->getBackground().getTerrainTexture() != nullptr;
        window.beginFrame(harness->context.skin->getBackgroundColor());
        harness->drawPanels();
        window.endFrame();
      },
      [&] { return shown; });
  window.save(artefactDir() + "/terrain-map-coast.png");
  ASSERT_TRUE(shown);
  const SColor water = window.pixel(screenPixel(map, sea).X, screenPixel(map, sea).Y);
  const SColor low = window.pixel(screenPixel(map, lowLand).X, screenPixel(map, lowLand).Y);
  const SColor high = window.pixel(screenPixel(map, highLand).X, screenPixel(map, highLand).Y);
  // Water blue west of the coast, low land green, and the slope near the aircraft's 1500 m tinted
  // red by the warning band.
  EXPECT_GT(static_cast<int>(water.getBlue()), static_cast<int>(water.getRed()) + 50) << water.color;
  EXPECT_GT(water.getBlue(), water.getGreen()) << water.color;
  EXPECT_GT(low.getGreen(), low.getRed()) << low.color;
  EXPECT_GT(low.getGreen(), low.getBlue()) << low.color;
  EXPECT_GT(static_cast<int>(high.getRed()), static_cast<int>(high.getGreen()) + 50) << high.color;
}
