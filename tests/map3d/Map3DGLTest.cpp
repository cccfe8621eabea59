// The 3D view drawn on OpenGL with its shaders over a synthetic hill: an airport with its label, an
// obstacle, a traffic target with its height and the tunnel of a straight climb, in landscape and
// portrait, and the flight plan's tunnel mesh, with the flight display over it: horizon, ILS and
// the failure flag; kept as pictures in the build tree and checked by their pixels.

#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AirportElement.h"
#include "AirportRenderer.h"
#include "ChartDataSetWriter.h"
#include "ITerrainMeshes.h"
#include "ITerrainPointCallback.h"
#include "InstrumentFixture.h"
#include "LocGs_Data.h"
#include "Map3D.h"
#include "PageLayout.h"
#include "ManualClock.h"
#include "MaterialManager.h"
#include "ObstructionElement.h"
#include "ObstructionRenderer.h"
#include "Position_Data.h"
#include "SideProfiles.h"
#include "TerrainMesh.h"
#include "TerrainShading2D.h"
#include "TextLayoutCheck.h"
#include "TunnelBuilder.h"
#include "airData.h"
#include "horizonLine.h"
#include "Traffic_Data.h"
#include "TurnRate_Data.h"
#include "GroundSpeed_Data.h"
#include "VerticalSpeed_Data.h"
#include "mathUtils.h"
#include "shaderSource.h"
#include "tunnelRing.h"
#include "terrain/ui/ChartViewGLTest.h"

#include <ISceneCollisionManager.h>
#include <ISceneManager.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>

using namespace irr;

namespace {

const ChartPosition HILL_CENTRE{8.0, 50.03};
const ChartPosition AIRCRAFT{8.0, 49.95};
const ChartPosition AIRPORT{8.004, 49.985};
const ChartPosition OBSTACLE{7.99, 49.975};
const ChartPosition TRAFFIC{8.02, 49.99};
constexpr double ALTITUDE = 700;

// A hill of 650 m over ground at 150 m, on a grid of 161 x 161 points 125 m apart around the hill's
// centre, with sea where the ground falls below 10 m in the south-west.
std::unique_ptr<TerrainMesh> hillMesh() {
  auto mesh = std::make_unique<TerrainMesh>();
  constexpr int N = 161;
  constexpr float STEP = 125;
  auto height = [](float x, float z) {
    const float r2 = (x * x + z * z) / (3500.0f * 3500.0f);
    const float h = 150 + 650 * std::exp(-r2) - 0.02f * std::max(0.0f, -x - z - 4000);
    return std::max(h, 0.0f);
  };
  for (int i = 0; i < N; ++i) {
    for (int j = 0; j < N; ++j) {
      const float x = (j - N / 2) * STEP;
      const float z = (i - N / 2) * STEP;
      const float y = height(x, z);
      core::vector3df normal(height(x - 1, z) - height(x + 1, z), 2, height(x, z - 1) - height(x, z + 1));
      mesh->vertices.emplace_back(x, y, z, normal.X, normal.Y, normal.Z, video::SColor(0xffffffff), j / 100.0f,
                                  i / 100.0f);
      mesh->box.addInternalPoint(x, y, z);
    }
  }
  for (int i = 0; i + 1 < N; ++i) {
    for (int j = 0; j + 1 < N; ++j) {
      const uint16_t a = static_cast<uint16_t>(i * N + j);
      const uint16_t b = static_cast<uint16_t>(a + 1);
      const uint16_t c = static_cast<uint16_t>(a + N);
      const uint16_t d = static_cast<uint16_t>(c + 1);
      for (uint16_t index : {a, c, b, b, c, d}) mesh->indices.push_back(index);
    }
  }
  return mesh;
}

struct HillTerrain : ITerrainMeshes {
  const TerrainMesh* getActiveMesh() const override { return mesh.get(); }
  const TerrainMesh* getActiveWideMesh() const override { return nullptr; }
  ChartPosition getActiveMeshPosition() const override { return HILL_CENTRE; }
  ChartPosition getActiveWideMeshPosition() const override { return HILL_CENTRE; }
  double getActiveMeshRadius() const override { return 10000; }
  double getMaxTerrainElevationInVicinity() const override { return 800; }
  double getMinTerrainElevationInVicinity() const override { return 0; }
  double getAverageTerrainElevationInVicinity() const override { return 250; }
  double getMaxWideTerrainElevation() const override { return 800; }
  double getMinWideTerrainElevation() const override { return 0; }
  bool isWholeMeshUndefined() const override { return false; }
  bool isWholeWideMeshUndefined() const override { return true; }
  float getCurrentElevation(bool) override { return 150; }

  std::unique_ptr<TerrainMesh> mesh = hillMesh();
};

// The fixture's climb, with the way left to its end that the flight display writes under its track tape.
struct ClimbWithWayLeft : StraightProcedure {
  using StraightProcedure::StraightProcedure;
  void setWayLeft(double nauticalMiles, int eteSeconds) {
    length = nauticalMiles;
    ete = eteSeconds;
  }
  const ProcedureGuidance& getGuidance() const override {
    shown = StraightProcedure::getGuidance();
    if (length > 0) {
      shown.length = length;
      shown.ete = ete;
    }
    return shown;
  }
  double length = 0;
  int ete = 0;
  mutable ProcedureGuidance shown;
};

// The records stay fresh however slowly a loaded machine draws: the clock is held from before the
// fixture's sensor hub is made (a base before the fixture's).
struct HeldClock {
  ManualClock clock{100.0};
};

// rightTapes: the flight display's altitude and vertical-speed tapes, which in portrait stand over
// the traffic target.
// standardDisplay: the flight display's proportions and spans as the standard configuration sets them.
std::unique_ptr<Map3D> makeView(Context* context, Map3DServices services, MaterialManager* materials,
                                HillTerrain* terrain, IChart* chart, const FlightData* flight, bool rightTapes = true,
                                bool standardDisplay = false);

class Map3DGLTest : protected HeldClock, public ChartViewGLTest {
 public:
  static void SetUpTestSuite() { openWindow(960, 540); }

 protected:
  void SetUp() override {
    ChartViewGLTest::SetUp();
    if (HasFatalFailure()) return;
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    writeChartData();
    shading2D = std::make_unique<TerrainShading2D>(window.device());
    materials = std::make_unique<MaterialManager>(window.device(), shading2D.get());
    airports = std::make_unique<AirportRenderer>(context.get());
    airports->setMaterialTypes(materials.get());
    obstacles = std::make_unique<ObstructionRenderer>(context.get());
    obstacles->setMaterialTypes(materials.get());
    kit.renderers[IChartElement::AIRPORT] = airports.get();
    kit.renderers[IChartElement::OBSTRUCTION] = obstacles.get();
    openPanelHost();
    host->panels->setProcedureManager(&plan);
    plan.procedures = {&climb};
    fly(0);
    addTraffic();
  }
  void TearDown() override {
    view.reset();
    host->panels->setProcedureManager(nullptr);
    host.reset();
    obstacles.reset();
    airports.reset();
    ChartViewGLTest::TearDown();
  }

  void writeChartData() {
    AirportElement airport;
    airport.position = AIRPORT;
    airport.ident = "EDHL";
    airport.name = "HILL";
    airport.elevation = 600;
    Runway runway;
    runway.direction = 0;
    runway.length = 3000;
    runway.width = 100;
    runway.threshold0 = {AIRPORT.longitude, AIRPORT.latitude - 0.004};
    runway.threshold0Known = true;
    runway.threshold1 = {AIRPORT.longitude, AIRPORT.latitude + 0.004};
    runway.threshold1Known = true;
    airport.runways.push_back(runway);
    airport.rebuildSketch();
    ObstructionElement mast;
    mast.position = OBSTACLE;
    mast.altitudeMSL = 3300;
    mast.heightAboveGround = 2800;
    ChartDataSetWriter writer(tmp.file("ChartData/hill"));
    writer.add(&airport);
    writer.add(&mast);
    ASSERT_TRUE(writer.finish());
    ASSERT_TRUE(ChartDataSetWriter::writeDescription(tmp.file("ChartData/hill.sci"), "Vantrel", "hill", 7, "hill"));
  }

  void fly(double bankDegrees) {
    instruments.sensor->set(new Position_Data(AIRCRAFT.longitude, AIRCRAFT.latitude, 0));
    instruments.sensor->set(new Altitude_Data(ALTITUDE, 0));
    instruments.sensor->set(new Heading_Data(0, 0));
    instruments.sensor->set(new Attitude_Data(createRollMatrix(bankDegrees / 57.29577950560105)));
    instruments.freshRecords();
  }

  void addTraffic() {
    auto* traffic = instruments.sensor->set(new Traffic_Data());
    auto target = std::make_unique<TrafficElement>();
    target->icaoAddress = 0x3c6544;
    target->longitude = TRAFFIC.longitude;
    target->latitude = TRAFFIC.latitude;
    target->altitude = (ALTITUDE + 120) / 0.3048;
    target->capabilityIndex = 1000;
    target->groundTrack = 270;
    target->velocity = 110;
    target->climbRate = 0;
    traffic->traffic[target->icaoAddress] = std::move(target);
  }

  // As the program's frames: the hub's step copies the flight data, then the view draws.
  void draw(const core::rect<int>& area) {
    instruments.capture();
    for (int frame = 0; frame < 2; ++frame) {
      window.beginFrame(video::SColor(255, 0, 0, 0));
      view->render(area);
      window.endFrame();
    }
  }

  static bool isMagenta(video::SColor c) { return c.getRed() > 180 && c.getBlue() > 180 && c.getGreen() < 90; }
  static bool isLabelGrey(video::SColor c) {
    return c.getRed() > 185 && c.getRed() < 215 && c.getGreen() > 185 && c.getGreen() < 215 && c.getBlue() > 185 &&
           c.getBlue() < 215;
  }

  // Whether any pixel of the rectangle passes the test.
  template <typename Test>
  bool anyPixel(const core::rect<int>& r, Test test) const {
    for (int y = r.UpperLeftCorner.Y; y < r.LowerRightCorner.Y; y += 2) {
      for (int x = r.UpperLeftCorner.X; x < r.LowerRightCorner.X; x += 2) {
        if (test(window.pixel(x, y))) return true;
      }
    }
    return false;
  }

  void expectScene(const core::rect<int>& area) {
    // Sky above, terrain below the horizon (level flight: the horizon is mid-height).
    const video::SColor sky = window.pixel(area.getCenter().X, area.UpperLeftCorner.Y + 10);
    EXPECT_GT(sky.getBlue(), sky.getRed() + 30) << std::hex << sky.color;
    const video::SColor ground = window.pixel(area.getCenter().X, area.LowerRightCorner.Y - 10);
    EXPECT_GT(ground.getRed() + ground.getGreen(), 2 * ground.getBlue()) << std::hex << ground.color;
    // The tunnel's magenta frames.
    EXPECT_TRUE(anyPixel(area, isMagenta));
    // The airport's grey label box.
    EXPECT_TRUE(anyPixel(area, isLabelGrey));
    // The traffic symbol where the camera sees the target.
    const core::vector3df target =
        ChartPosition2Vector3df(AIRCRAFT, TRAFFIC, static_cast<float>(ALTITUDE + 120));
    const core::vector2di s = window.device()->getSceneManager()->getSceneCollisionManager()
                                  ->getScreenCoordinatesFrom3DPosition(target, view->getCamera(), true);
    const core::rect<int> around(area.UpperLeftCorner.X + s.X - 25, area.UpperLeftCorner.Y + s.Y - 25,
                                 area.UpperLeftCorner.X + s.X + 25, area.UpperLeftCorner.Y + s.Y + 25);
    EXPECT_TRUE(anyPixel(around, [](video::SColor c) {
      return c.getBlue() > 200 && c.getRed() > 100 && c.getRed() < 160 && c.getGreen() > 140 && c.getGreen() < 190;
    })) << s.X << "," << s.Y;
  }

  // A climbing left turn along the fixture's climb, with every value the display shows.
  void flyTurning() {
    fly(-20);
    instruments.sensor->set(new AirSpeed_Data(95, 0));
    instruments.sensor->set(new GroundSpeed_Data(110, 0));
    instruments.sensor->set(new VerticalSpeed_Data(2.5, 0));
    instruments.sensor->set(new TurnRate_Data(-3, 0));
    instruments.freshRecords();
  }

  // The texts the display wrote (read-outs, titles, the desired track, the way left, the ladder's
  // numbers) all fit their boxes and none stands on another.
  void expectTextsApart(const std::string& picture) {
    EXPECT_TRUE(window.save(artefactDir() + "/" + picture));
    const FlightDisplayOverlay& overlay = view->getOverlay();
    std::vector<PlacedText> texts;
    for (size_t k = 0; k < overlay.shownTextCount(); ++k) {
      const OverlayText& shown = overlay.shownText(k);
      texts.push_back({shown.text, shown.room, shown.ink});
    }
    EXPECT_GT(texts.size(), 10u);
    std::string faults;
    for (const std::string& fault : textLayoutFaults(texts)) faults += fault + "\n";
    // The boxes lie apart or one on the other (a value box on its tape, reaching beyond it where
    // its number is wide), and a text that stands free (a number of the ladder) keeps off every box.
    const std::vector<core::rect<int>>& boxes = overlay.instrumentAreas();
    const auto within = [](const core::rect<int>& inner, const core::rect<int>& outer) {
      return outer.isPointInside(inner.UpperLeftCorner) &&
             outer.isPointInside(inner.LowerRightCorner - core::vector2di(1, 1));
    };
    const auto name = [](const core::rect<int>& r) {
      return std::to_string(r.getWidth()) + "x" + std::to_string(r.getHeight()) + " at " +
             std::to_string(r.UpperLeftCorner.X) + "," + std::to_string(r.UpperLeftCorner.Y);
    };
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (boxes[i].isRectCollided(boxes[j]) && !boxes[i].isPointInside(boxes[j].getCenter()) &&
            !boxes[j].isPointInside(boxes[i].getCenter()))
          faults += "boxes overlap: " + name(boxes[i]) + " and " + name(boxes[j]) + "\n";
    for (const PlacedText& text : texts) {
      if (std::any_of(boxes.begin(), boxes.end(), [&](const core::rect<int>& box) { return within(text.room, box); }))
        continue;
      for (const core::rect<int>& box : boxes)
        if (box.isRectCollided(text.ink)) faults += "on a box: " + std::string(text.text.begin(), text.text.end()) + " " + name(text.ink) + " and " + name(box) + "\n";
    }
    // No box is drawn over a text drawn before it (the safe altitude's marker over the tape's title).
    for (size_t k = 0; k < overlay.shownTextCount(); ++k) {
      const OverlayText& shown = overlay.shownText(k);
      for (size_t j = shown.boxesBefore; j < boxes.size(); ++j)
        if (boxes[j].isRectCollided(shown.ink))
          faults += "box over a text: " + name(boxes[j]) + " over " + std::string(shown.text.begin(), shown.text.end()) +
                    " " + name(shown.ink) + "\n";
    }
    // No box stands on the aircraft symbol (the pitch ladder's numbers pass under it as the ladder moves).
    const core::rect<int>& symbol = overlay.symbolArea();
    for (const core::rect<int>& box : boxes)
      if (box.isRectCollided(symbol)) faults += "box on the aircraft symbol: " + name(box) + "\n";
    EXPECT_EQ(faults, "") << "see " << picture;
  }

  // The first page's flight display, as the standard configuration places it: the left half of the
  // page area in landscape, its top half in portrait (the bars one button high).
  core::rect<int> firstPageFlightDisplay() const {
    const core::dimension2du screen = window.device()->getVideoDriver()->getScreenSize();
    const int bar = context->getRecommendedButtonHeight();
    const int w = static_cast<int>(screen.Width);
    const int h = static_cast<int>(screen.Height);
    return context->portrait ? PageLayout::panelRectangle(0, 0, 1, 0.5, w, bar, h - bar)
                             : PageLayout::panelRectangle(0, 0, 0.5, 1, w, 0, h - bar);
  }

  // On the first page at the window's size, with the program's font, as a pilot at the start of a
  // direct-to sees it: level, the target 13 NM ahead, no turn rate (a receiver of positions alone),
  // and the safe altitude just inside the top of the altitude tape.
  void expectFirstPageTextsApart(const std::string& picture) {
    ASSERT_TRUE(ui->useInterfaceFont(*context));
    fly(0);
    instruments.sensor->set(new Altitude_Data(3310 * 0.3048, 0));
    instruments.sensor->set(new GroundSpeed_Data(0, 0));
    instruments.freshRecords();
    climb.setWayLeft(13, 360);
    view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight,
                    true, true);
    draw(firstPageFlightDisplay());
    expectTextsApart(picture);
  }

  std::unique_ptr<TerrainShading2D> shading2D;
  std::unique_ptr<MaterialManager> materials;
  std::unique_ptr<AirportRenderer> airports;
  std::unique_ptr<ObstructionRenderer> obstacles;
  StraightPlan plan;
  ClimbWithWayLeft climb{AIRCRAFT, {8.0, 50.1}, ALTITUDE, ALTITUDE + 300};
  HillTerrain terrain;
  std::unique_ptr<Map3D> view;

  // What the views are made with: the fixture's renderers, panels and plan.
  Map3DServices viewServices() {
    Map3DServices services;
    services.kit = &kit;
    services.pages = host->panels.get();
    services.messages = &host->panels->getMessageArea();
    services.shared = &host->panels->getSharedSettings();
    services.configuration = &host->panels->getLayoutStore();
    services.forms = &host->panels->getForms();
    services.procedures = [this]() -> IProcedureManager* { return &plan; };
    return services;
  }
};

std::unique_ptr<Map3D> makeView(Context* context, Map3DServices services, MaterialManager* materials,
                                HillTerrain* terrain, IChart* chart, const FlightData* flight, bool rightTapes,
                                bool standardDisplay) {
  services.materials = materials;
  services.flight = flight;
  services.terrain = [terrain] { return terrain; };
  services.chart = [chart] { return chart; };
  Map3DOptions options;
  options.renderAltBar = rightTapes;
  options.renderVSpeedBar = rightTapes;
  options.useSkyBox = true;
  if (standardDisplay) {
    options.pfdVertRatio = 0.5;
    options.speedRange = 100;
    options.trackRange = 60;
    options.vSpeedRange = 2000;
  }
  options.filter.elements.terrain = true;
  options.filter.elements.lowObstacles = true;
  return std::make_unique<Map3D>(context, services, options);
}

// Each shader material is built once, when its name is first asked for: the fixture's renderers
// asked only for engine materials.
TEST_F(Map3DGLTest, TheViewsShadersAreBuiltWhenFirstAskedFor) {
  video::IVideoDriver* driver = window.device()->getVideoDriver();
  const u32 before = driver->getMaterialRendererCount();
  const video::E_MATERIAL_TYPE terrainType = materials->getMaterialType("Terrain");
  EXPECT_NE(terrainType, video::EMT_SOLID);
  EXPECT_EQ(driver->getMaterialRendererCount(), before + 1);
  EXPECT_EQ(materials->getMaterialType("Terrain"), terrainType);
  EXPECT_NE(materials->getMaterialType("Procedure3D"), video::EMT_SOLID);
  EXPECT_EQ(materials->getMaterialType("Solid"), video::EMT_SOLID);
  EXPECT_EQ(driver->getMaterialRendererCount(), before + 2);
}

TEST_F(Map3DGLTest, HillAirportObstacleTrafficAndTunnelInLandscape) {
  view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight);
  const core::rect<int> area(0, 0, 960, 540);
  draw(area);
  EXPECT_TRUE(window.save(artefactDir() + "/map3d-landscape.png"));
  expectScene(area);
  // The software renderer's pace, for the record.
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 10; ++frame) draw(area);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("framesPerSecond", std::to_string(20 / seconds));
  // The obstacle raised the safe altitude to its top + 61 m.
  EXPECT_NEAR(view->getSafeAltitude(), 3300 * 0.3048 + 61, 0.01);
  // From behind the aircraft: the own model stands in the middle of the view.
  for (int i = 0; i < 8; ++i) view->getViewState().zoomOut();
  draw(area);
  EXPECT_TRUE(window.save(artefactDir() + "/map3d-outside.png"));
  const video::SColor model = window.pixel(480, 270);
  EXPECT_GT(model.getRed() + model.getGreen() + model.getBlue(), 500) << std::hex << model.color;
}

TEST_F(Map3DGLTest, TheFlightPlansTunnelMeshStandsInForTheGatesUntilItIsDropped) {
  // The mesh is built around a point 290 m east of the aircraft, over the climb's course marked as
  // the way in (light blue), where the gates would be magenta.
  const ChartPosition builtAt{AIRCRAFT.longitude + 0.004, AIRCRAFT.latitude};
  CourseList course = climb.getCourse();
  for (CourseElement& point : course) point.isEntry = true;
  TunnelMesh tunnel;
  ASSERT_TRUE(TunnelBuilder(makeTunnelRing()).build(course, builtAt, ALTITUDE, 33, 33, tunnel));
  tunnel.origin = builtAt;
  plan.tunnel = &tunnel;
  view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight);
  ASSERT_NE(view->getTunnelNode(), nullptr);
  const core::rect<int> area(0, 0, 960, 540);
  draw(area);
  EXPECT_TRUE(window.save(artefactDir() + "/map3d-tunnel-mesh.png"));
  EXPECT_FALSE(anyPixel(area, isMagenta));
  // The frame 1600 m ahead on the course's first leg, where the camera sees it; a mesh left at the
  // aircraft would stand 120 pixels to the west.
  const CourseElement &from = course.front(), &to = *std::next(course.begin());
  const double t = 1600 / calcDistance2(from.position, to.position);
  const ChartPosition at{from.position.longitude, from.position.latitude + t * (to.position.latitude - from.position.latitude)};
  const core::vector3df ahead =
      ChartPosition2Vector3df(AIRCRAFT, at, static_cast<float>(from.altitude + t * (to.altitude - from.altitude)));
  const core::vector2di s = window.device()->getSceneManager()->getSceneCollisionManager()
                                ->getScreenCoordinatesFrom3DPosition(ahead, view->getCamera(), true);
  EXPECT_TRUE(anyPixel(core::rect<int>(s.X - 20, s.Y - 20, s.X + 20, s.Y + 20), [](video::SColor c) {
    return c.getBlue() > 200 && c.getRed() > 90 && c.getRed() < 160 && c.getGreen() > 150 && c.getGreen() < 215;
  })) << s.X << "," << s.Y;
  // Dropped before the next mesh: the gates again.
  view->OnProcedureNodesDelete();
  draw(area);
  EXPECT_TRUE(anyPixel(area, isMagenta));
  plan.tunnel = nullptr;
}

// The camera's pixels per radian at the middle of the view.
double cameraFocalPixels(scene::ICameraSceneNode* camera, int height) { return height / 2.0 / std::tan(camera->getFOV() / 2); }

TEST_F(Map3DGLTest, TheFlightDisplaysHorizonLiesOverTheTerrainsAtPitchAndBank) {
  constexpr double DEG = 57.29577950560105;
  const Matrix3x3 attitude = createPitchMatrix(-12 / DEG) * createRollMatrix(-30 / DEG);
  const core::vector3df forward(attitude.getForwardVector().X, attitude.getForwardVector().Y,
                                attitude.getForwardVector().Z);
  const core::vector3df up(attitude.getUpVector().X, attitude.getUpVector().Y, attitude.getUpVector().Z);
  ASSERT_NEAR(CalcIndicatedPitch(forward, up), 12, 0.01);
  const double roll = CalcIndicatedRoll(forward, up);
  ASSERT_NEAR(std::fabs(roll), 30, 0.01);
  instruments.sensor->set(new Attitude_Data(attitude));
  view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight);
  const core::rect<int> area(0, 0, 960, 540);
  draw(area);
  EXPECT_TRUE(window.save(artefactDir() + "/pfd-pitch12-bank30.png"));
  const HorizonLine line = findHorizonLine([this](int x, int y) { return window.pixel(x, y); }, area);
  EXPECT_GT(line.support, 30);
  // Turned with the bank scale (both counterclockwise for a positive roll), and the nose 12 degrees
  // above it: the line passes below the middle of the view.
  EXPECT_NEAR(line.angle, roll, 2);
  EXPECT_NEAR(line.offset, cameraFocalPixels(view->getCamera(), 540) * std::tan(12 / DEG), 6);
  EXPECT_TRUE(view->getOverlay().showedAttitude());
}

TEST_F(Map3DGLTest, TheFlightDisplayCentresTheLocalizerAndLowersTheGlideslope) {
  auto* localizer = instruments.sensor->set(new LocGs_Data(true));
  localizer->amplitude90Hz = 1.24f;
  localizer->amplitude150Hz = 1.0f;
  auto* glideslope = instruments.sensor->set(new LocGs_Data(false));
  glideslope->amplitude90Hz = 0.5f;
  glideslope->amplitude150Hz = 1.0f;
  view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight);
  const core::rect<int> area(0, 0, 960, 540);
  draw(area);
  EXPECT_TRUE(window.save(artefactDir() + "/pfd-ils.png"));
  const auto light = [](video::SColor c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; };
  // The localizer through the middle between the rungs (5 degrees apart), the glideslope above
  // the middle: 0.5 of 150 Hz gives d = 0.2874, (2d - 1) x 270 = -115 pixels.
  const double rungSpacing = cameraFocalPixels(view->getCamera(), 540) * std::tan(5 / 57.29577950560105);
  const int between = static_cast<int>(270 - 2.5 * rungSpacing);
  EXPECT_TRUE(anyPixel(core::rect<int>(476, between - 2, 485, between + 2), light));
  EXPECT_FALSE(anyPixel(core::rect<int>(440, between - 2, 466, between + 2), light));
  for (int x : {360, 600}) {
    EXPECT_TRUE(anyPixel(core::rect<int>(x - 2, 150, x + 2, 161), light)) << x;
    EXPECT_FALSE(anyPixel(core::rect<int>(x - 2, 170, x + 2, 185), light)) << x;
  }
}

// Before the first values and after the sensor falls silent alike, every value of the display is
// replaced by its flag: the horizon (ATT) and the speed, altitude, vertical speed and track tapes
// (whose middles are given, clear of the terrain's red), never a number that only looks current;
// and the airport's label and the tunnel, which would stand where the aircraft was, are not drawn.
TEST_F(Map3DGLTest, WithoutCurrentValuesTheFlightDisplayShowsItsFlagsInsteadOfValues) {
  const auto flagRed = [](video::SColor c) { return c.getRed() > 200 && c.getGreen() < 60 && c.getBlue() < 60; };
  const struct {
    const char* name;
    core::rect<int> middle;
  } flags[] = {{"SPD", {185, 255, 225, 285}},
               {"ALT", {732, 255, 772, 285}},
               {"VS", {863, 255, 903, 285}},
               {"HDG", {459, 415, 499, 435}}};
  const core::rect<int> area(0, 0, 960, 540);
  const auto expectFlags = [&](bool shown, const std::string& when) {
    for (const auto& flag : flags) EXPECT_EQ(anyPixel(flag.middle, flagRed), shown) << flag.name << " " << when;
  };
  instruments.sensor->set(new AirSpeed_Data(95, 0));
  instruments.sensor->set(new VerticalSpeed_Data(2.5, 0));
  instruments.sensor->updatedMs = 0;
  view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight);
  draw(area);
  EXPECT_TRUE(window.save(artefactDir() + "/pfd-no-values.png"));
  EXPECT_FALSE(view->getOverlay().showedAttitude());
  EXPECT_LT(findHorizonLine([this](int x, int y) { return window.pixel(x, y); }, area).support, 20);
  EXPECT_TRUE(anyPixel(core::rect<int>(430, 250, 530, 290), flagRed)) << "ATT";
  expectFlags(true, "before the first values");
  EXPECT_FALSE(anyPixel(area, isMagenta)) << "the tunnel before the first values";
  // The airport's label stands over the aircraft symbol; above its text.
  const core::rect<int> labelBox(480, 225, 540, 231);
  EXPECT_FALSE(anyPixel(labelBox, isLabelGrey)) << "the label before the first values";
  // With fresh values the horizon and the values return.
  instruments.freshRecords();
  draw(area);
  EXPECT_GT(findHorizonLine([this](int x, int y) { return window.pixel(x, y); }, area).support, 30);
  EXPECT_TRUE(window.save(artefactDir() + "/pfd-fresh-values.png"));
  EXPECT_TRUE(view->getOverlay().showedAttitude());
  expectFlags(false, "with fresh values");
  EXPECT_TRUE(anyPixel(area, isMagenta)) << "the tunnel with fresh values";
  EXPECT_TRUE(anyPixel(labelBox, isLabelGrey)) << "the label with fresh values";
  // Silent for 6 s: the last values are no readings any more.
  clock.advanceSecs(6);
  draw(area);
  EXPECT_TRUE(window.save(artefactDir() + "/pfd-silent-sensor.png"));
  EXPECT_FALSE(view->getOverlay().showedAttitude());
  expectFlags(true, "6 s after the last values");
  EXPECT_FALSE(anyPixel(area, isMagenta)) << "the tunnel 6 s after the last values";
  EXPECT_FALSE(anyPixel(labelBox, isLabelGrey)) << "the label 6 s after the last values";
}

TEST_F(Map3DGLTest, InFlightTheFlightDisplaysTextsFitAndStandApart) {
  flyTurning();
  view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight);
  draw(core::rect<int>(0, 0, 960, 540));
  expectTextsApart("pfd-in-flight.png");
}

// Values past any an aircraft reaches (a sensor's fault, or a typed altitude) keep every read-out in
// its box: the value boxes stay as wide as the widest a tape shows in flight needs, and the texts fit
// and stand apart.
TEST_F(Map3DGLTest, ReadoutsOfAnyValueStayInTheirBoxes) {
  const core::rect<int> area(0, 0, 960, 540);
  const auto flyAt = [this, &area](double metres, double knots) {
    flyTurning();
    instruments.sensor->set(new Altitude_Data(metres, 0));
    instruments.sensor->set(new AirSpeed_Data(knots, 0));
    instruments.sensor->set(new GroundSpeed_Data(knots, 0));
    instruments.freshRecords();
    draw(area);
    return view->getOverlay().instrumentAreas();
  };
  view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight);
  const std::vector<core::rect<int>> widest = flyAt(99999 * 0.3048, 99999);
  EXPECT_EQ(flyAt(1e9 * 0.3048, 1e9), widest);
  expectTextsApart("pfd-past-any-value.png");
}

class Map3DPortraitGLTest : public Map3DGLTest {
 public:
  static void SetUpTestSuite() { openWindow(540, 960); }
};

TEST_F(Map3DPortraitGLTest, InFlightTheFlightDisplaysTextsFitAndStandApart) {
  flyTurning();
  view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight);
  draw(core::rect<int>(0, 0, 540, 960));
  expectTextsApart("pfd-in-flight-portrait.png");
}

TEST_F(Map3DPortraitGLTest, HillAirportObstacleTrafficAndTunnelInPortrait) {
  view = makeView(context.get(), viewServices(), materials.get(), &terrain, host->chart.get(), &instruments.flight, false);
  const core::rect<int> area(0, 0, 540, 960);
  draw(area);
  EXPECT_TRUE(window.save(artefactDir() + "/map3d-portrait.png"));
  expectScene(area);
}

// The window sizes a pilot meets most: the flight display shares the first page with the map.
class Map3DAt1280x720GLTest : public Map3DGLTest {
 public:
  static void SetUpTestSuite() { openWindow(1280, 720); }
};
class Map3DAt720x1280GLTest : public Map3DGLTest {
 public:
  static void SetUpTestSuite() { openWindow(720, 1280); }
};
class Map3DAt1728x972GLTest : public Map3DGLTest {
 public:
  static void SetUpTestSuite() { openWindow(1728, 972); }
};

TEST_F(Map3DAt1280x720GLTest, OnTheFirstPageTheFlightDisplaysTextsFitAndStandApart) {
  expectFirstPageTextsApart("pfd-first-page-1280x720.png");
}

TEST_F(Map3DAt720x1280GLTest, OnTheFirstPageTheFlightDisplaysTextsFitAndStandApart) {
  expectFirstPageTextsApart("pfd-first-page-720x1280.png");
}

TEST_F(Map3DAt1728x972GLTest, OnTheFirstPageTheFlightDisplaysTextsFitAndStandApart) {
  expectFirstPageTextsApart("pfd-first-page-1728x972.png");
}

}  // namespace
