#include "DiagnosticsCapture.h"
#include "FileSystemCalls.h"
#include "IniFile.h"
#include "ITerrainManager.h"
#include "ITerrainManagerFactory.h"
#include "ManualClock.h"
#include "Map2DFactory.h"
#include "MapPageHarness.h"
#include "MapTesting.h"
#include "TrafficElement.h"
#include "WaypointElement.h"
#include "TrafficLayer.h"
#include "mathUtils.h"
#include "redrawRequest.h"

#include <IGUIButton.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

size_t countOf(const std::vector<std::string>& log, const std::string& call) {
  return static_cast<size_t>(std::count(log.begin(), log.end(), call));
}


// Airports around Frankfurt, where the map starts: three in the view of the right half of a
// 1280 x 720 screen (about 0.7 by 0.6 degrees), one far away.
const std::vector<Airport> frankfurt = {
    {"EDDF", {8.57, 50.03}}, {"EDFE", {8.64, 49.96}}, {"EDFZ", {8.32, 49.98}}, {"EDDM", {11.79, 48.35}}};

// A terrain manager that keeps the sides of the terrain images asked of it.
class ImageSideTerrain : public ITerrainManager {
 public:
  explicit ImageSideTerrain(std::vector<irr::u32>* sides) : sides(sides) {}
  void Update() override {}
  void setPauseThreadRequest(bool) override {}
  void pauseThread(bool) override {}
  void dirtyCheck(bool) override {}
  void OnMustFreeMemory() override {}
  float getCurrentElevation(bool) override { return 0; }
  void requestTerrainImage(IPanel*, const ChartPosition&, const ChartPosition&, irr::video::IImage* image) override {
    sides->push_back(image->getDimension().Width);
  }
  void deleteTerrainImageRequestsFromCaller(IPanel*) override {}
  void requestHeightPoints(PointCall*) override {}

 private:
  std::vector<irr::u32>* sides;
};

struct ImageSideTerrainFactory : ITerrainManagerFactory {
  ITerrainManager* create(const std::string&, bool, int, int) override { return new ImageSideTerrain(&sides); }
  std::vector<irr::u32> sides;
};

// Maps on a NULL device of 1280 x 720. The NULL driver has no render targets: a map with tiles
// gets plain textures for them, which take the drawing calls without showing them.
class Map2DTest : public ::testing::Test {
 protected:
  Map2DTest() : device(createNullDevice(1280, 720)) {}
  ~Map2DTest() override {
    harness.reset();
    device->drop();
  }

  // The airports are drawn by the recording renderer, or with ring by the ring renderer.
  Map2D* makeMap(bool tiles, const std::vector<Airport>& airports = frankfurt, bool ring = false,
                 const MapPanelOptions& options = MapPanelOptions()) {
    Map2DConstruction construction;
    if (tiles) {
      irr::video::IVideoDriver* driver = device->getVideoDriver();
      construction.makeTile = [driver, this](int side) {
        return driver->addTexture(irr::core::dimension2du(side, side), ("tile" + std::to_string(++tileCount)).c_str());
      };
      construction.dropTile = [driver](irr::video::ITexture* tile) { driver->removeTexture(tile); };
    }
    harness = std::make_unique<MapHarness>(device, airports, construction, ring ? nullptr : &recorder);
    Map2D* map = harness->load(0.5, 0, 1, 1, options);
    harness->fly({8.5, 50.0}, 0);
    return map;
  }

  // Each of the first airports went into at least one tile and into no tile twice: an element is
  // drawn into every tile whose drawing margin holds it.
  void expectDrawnIntoSomeTilesOnce(const Map2D& map, size_t airports) {
    const size_t tiles = static_cast<size_t>(map.getTiles()->getColumns() * map.getTiles()->getRows());
    for (size_t i = 0; i < airports; ++i) {
      const size_t drawn = countOf(log, "airports.render " + std::to_string(i) + " tile");
      EXPECT_GE(drawn, 1u) << "airport " << i;
      EXPECT_LE(drawn, tiles) << "airport " << i;
    }
  }

  irr::IrrlichtDevice* device;
  ManualClock clock{100.0};
  DiagnosticsCapture diagnostics;
  std::vector<std::string> log;
  RecordingRenderer recorder{"airports", &log};
  std::unique_ptr<MapHarness> harness;
  int tileCount = 0;
};

}  // namespace

TEST_F(Map2DTest, WithoutFrameBufferObjectsTheMapDrawsDirectlyEveryFrame) {
  Map2D* map = makeMap(false);
  ASSERT_NE(map, nullptr);
  const std::string said = diagnostics.take();
  EXPECT_EQ(said.find("No FBOs supported, Rendering may be slow...\n"), said.rfind("No FBOs supported"));
  EXPECT_NE(said.find("No FBOs supported, Rendering may be slow...\n"), std::string::npos);
  EXPECT_FALSE(map->usesTextureTiles());
  for (int frame = 1; frame <= 2; ++frame) {
    harness->frame();
    // The three airports in view (the map's margin reaches a little further), each once a frame.
    EXPECT_EQ(countOf(log, "airports.render 0 panel"), static_cast<size_t>(frame));
    EXPECT_EQ(countOf(log, "airports.render 3 panel"), 0u);
  }
  EXPECT_TRUE(map->isSettled());
}

TEST_F(Map2DTest, TilesAreDrawnOnceAndKeptWhileTheyCoverThePanel) {
  Map2D* map = makeMap(true);
  ASSERT_TRUE(map->usesTextureTiles());
  EXPECT_FALSE(map->isSettled());
  harness->frame();
  EXPECT_NE(diagnostics.take().find("currentDegAreaOverScreenArea: "), std::string::npos);
  expectDrawnIntoSomeTilesOnce(*map, 1);
  EXPECT_TRUE(map->getTiles()->isComplete());
  EXPECT_TRUE(map->isSettled());
  const size_t drawn = log.size();

  // Still, and moved a little: the tiles stay.
  harness->frame();
  harness->fly({8.55, 50.05}, 0);
  harness->frame();
  EXPECT_EQ(log.size(), drawn);

  // Moved beyond the tiles: they are drawn anew in the frame after the one that found out.
  harness->fly({8.5, 51.5}, 0);
  harness->frame();
  EXPECT_TRUE(map->isRestartPending());
  harness->frame();
  EXPECT_GT(log.size(), drawn);
  EXPECT_TRUE(map->isSettled());

  // A changed chart asks for new tiles too.
  log.clear();
  map->OnChartChanged();
  EXPECT_FALSE(map->isSettled());
  harness->frame();
  harness->frame();
  EXPECT_EQ(countOf(log, "airports.preTiles"), 1u);
  EXPECT_TRUE(map->isSettled());
}

// Frames that show the map as its tiles hold it, moving and turning with the aircraft, ask the file
// system nothing: every texture and path a frame uses was looked up when the map was made.
TEST_F(Map2DTest, SteadyFramesAskTheFileSystemNothing) {
  ASSERT_NE(makeMap(true), nullptr);
  harness->frame();
  harness->frame();
  startCountingFileSystemCalls();
  for (int i = 1; i <= 3; ++i) {
    harness->fly({8.5 + 0.002 * i, 50.0}, 10.0 * i);
    harness->frame();
  }
  const std::vector<std::string> asked = stopCountingFileSystemCalls();
  EXPECT_TRUE(asked.empty()) << asked.size() << " calls, the first about " << asked.front();
}

// The program draws a frame only when something asks for it: a map that shows all it will asks
// for nothing, one whose tiles are being drawn or wait to be drawn anew asks for the next frame.
TEST_F(Map2DTest, AStillMapAsksForNoFurtherFrame) {
  makeMap(true);
  harness->frame();
  harness->frame();
  takeRedrawRequest();
  harness->frame();
  EXPECT_FALSE(takeRedrawRequest());
  harness->fly({8.5, 51.5}, 0);
  harness->frame();
  EXPECT_TRUE(takeRedrawRequest());
  harness->frame();
  takeRedrawRequest();
  harness->frame();
  EXPECT_FALSE(takeRedrawRequest());
}

// Every element takes 5 ms: the first frame of a re-render draws within 0.03 s, each following one
// within its growing budget (plus the element that crosses it), until the tiles are complete.
TEST_F(Map2DTest, ARebuildIsSpreadOverFramesWithinTheirBudgets) {
  std::vector<Airport> many;
  // None on the edge of a leaf of the area tree, where it would be listed twice.
  for (int i = 0; i < 40; ++i) many.push_back({"X" + std::to_string(i), {8.303 + 0.01 * i, 50.003 + 0.005 * i}});
  recorder.onRender = [this](int) { clock.advanceMs(5); };
  Map2D* map = makeMap(true, many);
  int frames = 0;
  size_t drawnBefore = 0;
  while (!map->isSettled() && frames < 20) {
    harness->frame();
    ++frames;
    const size_t drawn = static_cast<size_t>(std::count_if(log.begin(), log.end(), [](const std::string& call) {
      return call.find(".render ") != std::string::npos;
    }));
    const double budget = frames == 1 ? 0.03 : std::min(0.03 + (frames - 1) * 0.004, 0.15);
    EXPECT_LE((drawn - drawnBefore) * 0.005, budget + 0.001 + 0.005) << "frame " << frames;
    drawnBefore = drawn;
  }
  EXPECT_TRUE(map->isSettled());
  expectDrawnIntoSomeTilesOnce(*map, many.size());
  EXPECT_GE(frames, 5);
}

// The fault the track-up mode had: a frame without a heading turned the tiles north up (track 0)
// but the traffic and the labels by the last sine and cosine. Now the last track stays for all.
TEST_F(Map2DTest, WithoutAHeadingTheLastTrackStaysForEveryLayer) {
  Map2D* map = makeMap(false);
  harness->fly({8.5, 50.0}, -1);
  harness->frame();
  EXPECT_EQ(map->track, 0);
  EXPECT_EQ(map->trackCos, 1);
  EXPECT_EQ(map->trackSin, 0);
  harness->fly({8.5, 50.0}, 90);
  harness->frame();
  harness->fly({8.5, 50.0}, -1);
  harness->frame();
  EXPECT_EQ(map->track, 90);
  EXPECT_NEAR(map->trackCos, 0, 1e-9);
  EXPECT_NEAR(map->trackSin, 1, 1e-9);
  map->OnNorthTrackUpChange(false);
  EXPECT_EQ(map->getTopTrack(), 90);
  // East of the aircraft is up on the panel.
  const irr::core::vector2df east = map->calcScreenCoordinatesf32(8.6, 50.0, false);
  const irr::core::vector2d<double> turned = map->turnedForTrackUp(east.X, east.Y);
  EXPECT_NEAR(turned.X, map->viewPortCenterX, 1e-6);
  EXPECT_LT(turned.Y, map->viewPortCenterY + 0.25 * map->viewPortHeight);
}

TEST_F(Map2DTest, LabelsAreQueuedByTheirRulesAndBounded) {
  Map2D* map = makeMap(false, {});
  harness->frame();
  const MapLabels& labels = map->getLabels();
  const irr::video::SColor white(0xffffffff);
  map->addRGDText(L"", {8.5, 50}, 0, white, 0, 0, nullptr, true, 1, false, false, 1);
  EXPECT_EQ(labels.getLabels().size(), 0u);
  map->addRGDText(L"EDDF", {8.5, 50}, 0, white, 0, 0, nullptr, false, 1, false, false, 1);
  ASSERT_EQ(labels.getLabels().size(), 1u);
  EXPECT_EQ(labels.getLabels()[0].backgroundColour, irr::video::SColor(255, 63, 63, 63));
  // Placed above its anchor by half its height and half the anchor's.
  EXPECT_GT(labels.getLabels()[0].placedPosition.latitude, 50);
  EXPECT_NEAR(labels.getLabels()[0].placedPosition.longitude, 8.5, 1e-9);

  map->degAreaOverScreenArea = 6.01;
  map->addRGDText(L"EDFE", {8.5, 50}, 0, white, 0, 0, nullptr, false, 1, false, false, 1);
  EXPECT_EQ(labels.getLabels().size(), 1u);
  map->addRGDText(L"EDFE", {8.5, 50}, 0, white, 0, 0, nullptr, true, 1, false, false, 1);
  EXPECT_EQ(labels.getLabels().size(), 2u);
  map->effectiveOptions.descriptions = false;
  map->addRGDText(L"EDFZ", {8.5, 50}, 0, white, 0, 0, nullptr, true, 1, false, false, 1);
  EXPECT_EQ(labels.getLabels().size(), 2u);
  map->effectiveOptions.descriptions = true;
  for (size_t i = 0; i < MapLabels::CAPACITY + 10; ++i) {
    map->addRGDText(L"X", {8.5, 50}, 0, white, 0, 0, nullptr, true, 1, false, false, 1);
  }
  EXPECT_EQ(labels.getLabels().size(), MapLabels::CAPACITY);
}

// Drawing directly, the airports' labels are queued anew in each frame, not added up.
TEST_F(Map2DTest, DirectFramesDoNotPileUpLabels) {
  Map2D* map = makeMap(false, frankfurt, true);
  harness->frame();
  ASSERT_EQ(map->getLabels().getLabels().size(), 3u);
  harness->frame();
  harness->frame();
  EXPECT_EQ(map->getLabels().getLabels().size(), 3u);
}

// The panel hands pointer events to its pointer handling and runs its time-driven rules in the
// frame: a press held still for over a second is a long press at the pressed point, noticed by the
// frame whose input was read past the second.
TEST_F(Map2DTest, APressHeldOnThePanelIsALongPressThere) {
  Map2D* map = makeMap(false);
  harness->frame();
  const irr::core::vector2d<int> at = harness->rect.getCenter() + irr::core::vector2d<int>(40, -30);
  irr::SEvent press;
  press.EventType = irr::EET_MOUSE_INPUT_EVENT;
  press.MouseInput = {};
  press.MouseInput.Event = irr::EMIE_LMOUSE_PRESSED_DOWN;
  press.MouseInput.X = at.X;
  press.MouseInput.Y = at.Y;
  press.MouseInput.ButtonStates = irr::EMBSM_LEFT;
  EXPECT_TRUE(map->processEvent(press));
  EXPECT_EQ(map->viewMode, Map2DView::DRAGGING);
  EXPECT_TRUE(map->getPointer().tapPending);
  clock.advanceMs(1100);
  harness->frame();
  ASSERT_NE(map->getLongPressPosition(), nullptr);
  const ChartPosition expected = map->calcChartPositionFromScreenCoordinates(
      irr::core::vector2df(static_cast<float>(at.X - map->viewPortX), static_cast<float>(at.Y - map->viewPortY)), false);
  EXPECT_NEAR(map->getLongPressPosition()->longitude, expected.longitude, 1e-9);
  EXPECT_NEAR(map->getLongPressPosition()->latitude, expected.latitude, 1e-9);
  EXPECT_EQ(map->viewMode, Map2DView::NORTH_UP);
}

// The map follows the aircraft again 5 s after the last touch, also while the aircraft flies on:
// an offset view moves with it, so its tiles are drawn anew every few frames, which is no touch.
TEST_F(Map2DTest, APannedMapFollowsAgainFiveSecondsAfterTheLastTouchWhileTheAircraftMoves) {
  Map2D* map = makeMap(true);
  harness->frame();
  const auto mouse = [&](irr::EMOUSE_INPUT_EVENT kind, irr::core::vector2d<int> at) {
    map->processEvent(mouseEvent(kind, at, kind != irr::EMIE_LMOUSE_LEFT_UP));
  };
  const irr::core::vector2d<int> from = harness->rect.getCenter();
  mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, from);
  clock.advanceMs(300);
  mouse(irr::EMIE_MOUSE_MOVED, from + irr::core::vector2d<int>(-200, 0));
  clock.advanceMs(300);
  mouse(irr::EMIE_LMOUSE_LEFT_UP, from + irr::core::vector2d<int>(-200, 0));
  ASSERT_EQ(map->viewMode, Map2DView::FREE);
  int restarts = 0;
  for (int step = 1; step <= 49; ++step) {
    clock.advanceMs(100);
    harness->fly({8.5 + 0.1 * step, 50.0}, 90);
    restarts += map->isRestartPending() ? 1 : 0;
    harness->frame();
  }
  EXPECT_GT(restarts, 2);
  EXPECT_EQ(map->viewMode, Map2DView::FREE);
  clock.advanceMs(200);
  harness->frame();
  EXPECT_EQ(map->viewMode, Map2DView::NORTH_UP);
}

// A profile imposes its flags without touching the panel's own; profile 0 restores the own ones,
// and what the configuration wrote meanwhile has become the panel's own.
TEST_F(Map2DTest, FlyingProfilesImposeTheirFlagsAndTheCustomOneRestoresTheOwn) {
  Map2D* map = makeMap(false);
  const struct {
    int profile;
    bool glider;
    bool lowIFR;
    bool highIFR;
    bool airspaces;
    bool airways;
    bool cities;
  } cases[] = {{1, true, false, false, true, false, true},
               {2, false, false, false, true, false, true},
               {3, false, true, false, false, true, false},
               {4, false, false, true, false, true, false}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.profile);
    map->applyOptimizedSettings(static_cast<IPanel::OptimizedSettings>(entry.profile));
    const MapOptionFlags& flags = map->effectiveOptions;
    EXPECT_EQ(flags.glider, entry.glider);
    EXPECT_EQ(flags.lowIFR, entry.lowIFR);
    EXPECT_EQ(flags.highIFR, entry.highIFR);
    EXPECT_EQ(flags.airspaces, entry.airspaces);
    EXPECT_EQ(flags.airways, entry.airways);
    EXPECT_EQ(flags.cities, entry.cities);
    EXPECT_TRUE(flags.countryborders && flags.taxiways && !flags.coastlines && !flags.marks);
    EXPECT_TRUE(map->isRerenderRequested());
  }
  EXPECT_EQ(diagnostics.take().find("applyOptimizedSettings: 4\n") != std::string::npos, true);
  map->applyOptimizedSettings(IPanel::OWN_SETTINGS);
  EXPECT_FALSE(map->effectiveOptions.airways);
  EXPECT_TRUE(map->effectiveOptions.airspaces);

  map->applyOptimizedSettings(IPanel::PRESET_3);
  IniFile written;
  map->applyCurrentConfiguration(&written, "P0");
  EXPECT_EQ(written.get("P0", "lowIFR"), "1");
  EXPECT_EQ(written.get("P0", "airspaces"), "0");
  map->applyOptimizedSettings(IPanel::OWN_SETTINGS);
  EXPECT_TRUE(map->effectiveOptions.airways);
  EXPECT_FALSE(map->effectiveOptions.airspaces);
}

TEST_F(Map2DTest, TheFactoryMakesMapsOfTheOptionsItRead) {
  makeMap(false);
  Map2DFactory factory(&harness->context, harness->construction);
  EXPECT_EQ(factory.getName(), "2D-Map");
  IniFile ini;
  ini.set("P7", "airways", "1");
  ini.set("P7", "bgType", "none");
  ini.set("P7", "textSize", "1.5");
  factory.loadSetupFromIni(&ini, "P7");
  EXPECT_EQ(factory.getName(), "2D-Map");
  std::unique_ptr<IPanel> panel(factory.Create());
  auto* map = dynamic_cast<Map2D*>(panel.get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->factory, &factory);
  EXPECT_EQ(map->getName(), "2D-Map");
  EXPECT_TRUE(map->getOptions().airways);
  EXPECT_FALSE(map->getOptions().airspaces);
  EXPECT_EQ(map->getBgType(), IMap2D::NONE);
  // Written back, the options in effect become the panel's own and read as they were.
  map->effectiveOptions.marks = true;
  map->applyCurrentConfiguration(&ini, "P7");
  EXPECT_EQ(ini.get("P7", "marks"), "1");
  EXPECT_EQ(ini.get("P7", "textSize"), "1.5");
  EXPECT_EQ(ini.get("P7", "bgType"), "none");
  EXPECT_TRUE(map->getOwnOptions().flags.marks);
}

// A stored nose of 2147483647 units took seconds per frame and overflowed the tick positions.
TEST_F(Map2DTest, ANoseStoredLongerThanCanBeDrawnIsCutAndDrawnQuickly) {
  MapPanelOptions options;
  options.drawNose = true;
  options.noseLength = 2147483647;
  Map2D* map = makeMap(false, frankfurt, false, options);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getOwnOptions().noseLength, maxNoseLength);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 3; ++frame) harness->frame();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
}

// A panel of no height divided the view's scale by zero and drew NaN positions every frame.
TEST_F(Map2DTest, APanelWithoutHeightIsGivenTheSmallestAndAnEmptyRectangleDrawsNothing) {
  harness = std::make_unique<MapPageHarness>(device, frankfurt, Map2DConstruction(), &recorder);
  Map2D* map = harness->load(0, 0.5, 1, 0.5);
  ASSERT_NE(map, nullptr);
  EXPECT_GT(harness->rect.getHeight(), 0);
  harness->frame();
  EXPECT_TRUE(std::isfinite(map->getMetersPerPixel()));
  log.clear();
  map->render(irr::core::rect<int>(0, 100, 640, 100));
  EXPECT_TRUE(log.empty());
}

// Where the map fills the page's top left, a panel over its corner (the first page's status lamp)
// keeps the map's menu button below it; the button stays at the map's top where nothing is over it.
TEST_F(Map2DTest, TheMenuButtonStaysClearOfAPanelOverTheMapsCorner) {
  auto* page = new MapPageHarness(device, frankfurt, Map2DConstruction(), &recorder);
  harness.reset(page);
  Map2D* map = page->load(0, 0, 0.5, 0.7);
  ASSERT_NE(map, nullptr);
  page->frame();
  page->frame();
  const irr::core::rect<int> alone = map->getButtons().get(MapButtons::MENU)->getAbsolutePosition();

  // A second panel of the page, drawn after the map, over its top left corner.
  IniFile& config = page->config;
  config.set("", "PanelCount", "2");
  for (const char* key : {"FactoryIndex", "FactoryName", "Page", "Portrait"}) config.set("P1", key, config.get("P0", key));
  config.set("P1", "ViewPortSX", "0");
  config.set("P1", "ViewPortSY", "0");
  config.set("P1", "ViewPortTX", "0.056");
  config.set("P1", "ViewPortTY", "0.0946782");
  page->panels->unload();
  page->panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
  const std::vector<PageLayout::Placement>& placements = page->panels->getLayout().getPlacements();
  ASSERT_EQ(placements.size(), 2u);
  map = dynamic_cast<Map2D*>(placements[0].panel);
  ASSERT_NE(map, nullptr);
  page->frame();
  page->frame();
  const irr::core::rect<int> corner = placements[1].rect;
  const irr::core::rect<int> menu = map->getButtons().get(MapButtons::MENU)->getAbsolutePosition();
  EXPECT_FALSE(menu.isRectCollided(corner)) << menu.UpperLeftCorner.Y << " under " << corner.LowerRightCorner.Y;
  EXPECT_GE(menu.UpperLeftCorner.Y, corner.LowerRightCorner.Y);
  EXPECT_LT(alone.UpperLeftCorner.Y, corner.LowerRightCorner.Y);  // where it stood alone
}

TEST(Map2DRules, SettleDelayAndSymbolSize) {
  EXPECT_EQ(Map2D::settleDelay(100.5), 0.35);
  EXPECT_EQ(Map2D::settleDelay(100), 0.25);
  EXPECT_EQ(Map2D::settleDelay(3), 0.25);
  EXPECT_EQ(Map2D::settleDelay(2.9), -1);
  EXPECT_EQ(mapSymbolSize({64, 32}, 1.0f, 40), irr::core::dimension2d<int>(40, 20));
  EXPECT_EQ(mapSymbolSize({32, 64}, 1.0f, 40), irr::core::dimension2d<int>(20, 40));
  EXPECT_EQ(mapSymbolSize({50, 50}, 0.5f, 41), irr::core::dimension2d<int>(21, 21));
}

TEST(TrafficRules, LabelColourTextAndFilters) {
  EXPECT_EQ(calcTrafficColor(350, 0), irr::video::SColor(0xffff8000));
  EXPECT_EQ(calcTrafficColor(100, 0), irr::video::SColor(0xffff0000));
  EXPECT_EQ(calcTrafficColor(450, 1), irr::video::SColor(0xffdcb652));
  EXPECT_EQ(calcTrafficColor(5000, 2), irr::video::SColor(0xff3b7b56));

  const double feet = 0.3048, metre = 1;
  struct Text {
    bool known;
    double metres;
    double unit;
    const wchar_t* text;
  };
  const Text texts[] = {{true, 120, feet, L"+390"}, {true, -15, feet, L"-50"}, {false, 10, feet, L"?"},
                        {true, 120, metre, L"+120"}, {true, 1.0, feet, L"0"},  {true, -4.9, metre, L"0"}};
  for (const Text& t : texts) EXPECT_EQ(trafficAltitudeText(t.known, t.metres, t.unit), t.text) << t.metres;

  EXPECT_TRUE(passesTrafficFilter(1000, true, 300));
  EXPECT_FALSE(passesTrafficFilter(1000, true, -305));
  EXPECT_TRUE(passesTrafficFilter(0, true, 99999));
  EXPECT_TRUE(passesTrafficFilter(1000, false, 99999));

  TrafficElement target;
  target.icaoAddress = 0x3C6444;
  target.name = "d-eabc";
  EXPECT_TRUE(isOwnAircraft(target, 0x3C6444, "OTHER"));
  EXPECT_TRUE(isOwnAircraft(target, 0, "D-EABC"));
  EXPECT_FALSE(isOwnAircraft(target, 0x3C6445, "D-EABD"));
  target.icaoAddress = 0;
  target.name.clear();
  EXPECT_FALSE(isOwnAircraft(target, 0, ""));
}

TEST_F(Map2DTest, AnElementIsDrawnByTheRendererOfItsType) {
  Map2D* map = makeMap(false);
  AirportElement airport;
  map->drawChartElement(&airport, 7, true);
  map->drawChartElement(&airport, 8, false);
  EXPECT_EQ(countOf(log, "airports.render 7 tile"), 1u);
  EXPECT_EQ(countOf(log, "airports.render 8 panel"), 1u);
  // A type without renderer draws nothing.
  WaypointElement waypoint;
  const size_t calls = log.size();
  map->drawChartElement(&waypoint, 9, true);
  EXPECT_EQ(log.size(), calls);
}

// A map on its own over terrain asks for the terrain image of the least detail; it asked the panel
// manager it did not have for the detail level.
TEST_F(Map2DTest, AMapOnItsOwnAsksForTheTerrainImageOfTheLeastDetail) {
  ImageSideTerrainFactory terrain;
  harness = std::make_unique<MapHarness>(device, frankfurt, Map2DConstruction(), &recorder, "", &terrain);
  ASSERT_NE(harness->load(0.5, 0, 1, 1), nullptr);
  harness->frame();
  EXPECT_EQ(terrain.sides, std::vector<irr::u32>{256});
  harness.reset();
}
