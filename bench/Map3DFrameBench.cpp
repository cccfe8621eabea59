// The CPU cost of one frame of the 3D view on the engine's NULL driver, without shaders: over a
// synthetic terrain tile of 161 x 161 points, with 200 airports ahead of the aircraft whose labels
// it draws and 20 traffic targets around it, with the allocations each frame makes and the number
// of labels it drew.
//   build/release/bench/map3dFrameBench --benchmark_repetitions=5

#include "AirportElement.h"
#include "AirportRenderer.h"
#include "AllocationMeter.h"
#include "Altitude_Data.h"
#include "BenchPaths.h"
#include "ChartDataSetWriter.h"
#include "Context.h"
#include "ElementRecordFactories.h"
#include "Heading_Data.h"
#include "ITerrainMeshes.h"
#include "InstrumentSensor.h"
#include "Map3D.h"
#include "NullScreen.h"
#include "PanelHost.h"
#include "Position_Data.h"
#include "TerrainMesh.h"
#include "Traffic_Data.h"
#include "diagnostics.h"
#include "units.h"

#include <irrlicht.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace irr;

namespace {

const ChartPosition AIRCRAFT{8.0, 49.95};
constexpr double ALTITUDE = 900;

// Rolling ground between 100 and 700 m on a grid of 161 x 161 points 125 m apart.
TerrainMesh rollingGround() {
  TerrainMesh mesh;
  constexpr int N = 161;
  constexpr float STEP = 125;
  const auto height = [](float x, float z) { return 400 + 150 * std::sin(x / 1700) + 150 * std::cos(z / 2300); };
  for (int i = 0; i < N; ++i) {
    for (int j = 0; j < N; ++j) {
      const float x = (j - N / 2) * STEP, z = (i - N / 2) * STEP, y = height(x, z);
      mesh.vertices.emplace_back(x, y, z, height(x - 1, z) - height(x + 1, z), 2, height(x, z - 1) - height(x, z + 1),
                                 video::SColor(0xffffffff), j / 100.0f, i / 100.0f);
      mesh.box.addInternalPoint(x, y, z);
    }
  }
  for (int i = 0; i + 1 < N; ++i) {
    for (int j = 0; j + 1 < N; ++j) {
      const auto a = static_cast<uint16_t>(i * N + j), c = static_cast<uint16_t>(a + N);
      for (uint16_t index : {a, c, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1), c,
                             static_cast<uint16_t>(c + 1)})
        mesh.indices.push_back(index);
    }
  }
  return mesh;
}

struct TerrainTile : ITerrainMeshes {
  const TerrainMesh* getActiveMesh() const override { return &mesh; }
  const TerrainMesh* getActiveWideMesh() const override { return nullptr; }
  ChartPosition getActiveMeshPosition() const override { return AIRCRAFT; }
  ChartPosition getActiveWideMeshPosition() const override { return AIRCRAFT; }
  double getActiveMeshRadius() const override { return 10000; }
  double getMaxTerrainElevationInVicinity() const override { return 700; }
  double getMinTerrainElevationInVicinity() const override { return 100; }
  double getAverageTerrainElevationInVicinity() const override { return 400; }
  double getMaxWideTerrainElevation() const override { return 700; }
  double getMinWideTerrainElevation() const override { return 100; }
  bool isWholeMeshUndefined() const override { return false; }
  bool isWholeWideMeshUndefined() const override { return true; }
  float getCurrentElevation(bool) override { return 400; }

  TerrainMesh mesh = rollingGround();
};

// 200 airports with a runway each on a grid of 20 x 10 points 0.01 degrees of longitude and 0.015 of
// latitude apart, from 1.7 km to 16.7 km ahead of the aircraft; off its meridian, so that no two lie
// at the same distance from it (the view keeps one label per distance).
void writeAirports(const std::string& home) {
  std::filesystem::create_directories(home + "/ChartData");
  ChartDataSetWriter writer(home + "/ChartData/bench");
  for (int i = 0; i < 200; ++i) {
    AirportElement airport;
    airport.position = {AIRCRAFT.longitude - 0.092 + 0.01 * (i % 20), AIRCRAFT.latitude + 0.015 + 0.015 * (i / 20)};
    airport.ident = "EB" + std::string(1, static_cast<char>('A' + i / 26 % 26)) + static_cast<char>('A' + i % 26);
    airport.name = "FIELD " + std::to_string(i);
    airport.elevation = 1300;
    Runway runway;
    runway.length = 2000;
    runway.width = 80;
    runway.threshold0 = {airport.position.longitude, airport.position.latitude - 0.003};
    runway.threshold0Known = true;
    runway.threshold1 = {airport.position.longitude, airport.position.latitude + 0.003};
    runway.threshold1Known = true;
    airport.runways.push_back(runway);
    airport.rebuildSketch();
    writer.add(&airport);
  }
  // Without its airports the frame would measure an empty view.
  if (!writer.finish() ||
      !ChartDataSetWriter::writeDescription(home + "/ChartData/bench.sci", "Vantrel", "bench", 7, "bench")) {
    std::fprintf(stderr, "The airports cannot be written into %s\n", home.c_str());
    std::exit(1);
  }
}

// 20 targets on a ring 3 to 12 km around the aircraft, 300 m above to 300 m below it.
Traffic_Data* traffic() {
  auto* data = new Traffic_Data();
  for (uint32_t i = 0; i < 20; ++i) {
    auto target = std::make_unique<TrafficElement>();
    const double angle = i * 0.314159, range = 3000 + 450.0 * i;
    target->icaoAddress = 0x3c0000 + i;
    target->longitude = AIRCRAFT.longitude + range * std::sin(angle) / 71700;
    target->latitude = AIRCRAFT.latitude + range * std::cos(angle) / 111200;
    target->altitude = (ALTITUDE - 300 + 30.0 * i) / units::METRES_PER_FOOT;
    target->capabilityIndex = 1000;
    target->groundTrack = 18 * i;
    target->velocity = 110;
    data->traffic[target->icaoAddress] = std::move(target);
  }
  return data;
}

std::string scratchHome() {
  char pattern[] = "/tmp/vantrel-map3d-bench-XXXXXX";
  const std::string home = mkdtemp(pattern);
  std::filesystem::create_directories(home + "/data");
  std::ofstream(home + "/data/data.ini") << "Vendor = Vantrel\n";
  writeAirports(home);
  return home;
}

// The 3D view on the left half of a 1280 x 720 NULL screen, as on the default page, with the chart
// of the airports, their renderer and a sensor hub whose one sensor flies the aircraft.
class Scene {
 public:
  Scene() : home(scratchHome()), paths(home) {
    setDiagnosticsSink([](const std::string&) {});
    screen = std::make_unique<NullScreen>(paths, core::dimension2du(1280, 720));
    screen->useProgramFont();
    context = screen->makeContext();
    // The machine's own battery stays out of the frame.
    instruments = std::make_unique<InstrumentHub>(home + "/no-battery");
    // The aircraft's position, altitude and heading and the traffic.
    InstrumentSensor* sensor = instruments->sensor;
    sensor->set(new Position_Data(AIRCRAFT.longitude, AIRCRAFT.latitude, 0));
    sensor->set(new Altitude_Data(ALTITUDE, 0));
    sensor->set(new Heading_Data(0, 0));
    sensor->set(traffic());
    instruments->capture();
    kit.factories = records.table();
    ChartRenderServices rendering;
    rendering.kit = &kit;
    airports = std::make_unique<AirportRenderer>(context.get(), rendering);
    kit.renderers[IChartElement::AIRPORT] = airports.get();
    host = std::make_unique<PanelHost>(context.get());
    host->openChart(kit.factories);
    host->loadNoPanels();
    Map3DServices viewServices;
    viewServices.terrain = [this] { return &terrain; };
    viewServices.chart = [this] { return host->chart.get(); };
    viewServices.flight = &instruments->flight;
    viewServices.kit = &kit;
    viewServices.pages = host->panels.get();
    viewServices.messages = &host->panels->getMessageArea();
    viewServices.shared = &host->panels->getSharedSettings();
    viewServices.configuration = &host->panels->getLayoutStore();
    viewServices.forms = &host->panels->getForms();
    Map3DOptions options;
    options.filter.elements.terrain = true;
    view = std::make_unique<Map3D>(context.get(), viewServices, options);
  }
  ~Scene() {
    view.reset();
    host.reset();
    airports.reset();
    context.reset();
    instruments.reset();
    screen.reset();
    std::filesystem::remove_all(home);
    setDiagnosticsSink({});
  }

  void frame() {
    video::IVideoDriver* driver = screen->device->getVideoDriver();
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    view->render(core::rect<int>(0, 0, 640, 673));
    driver->endScene();
  }

  std::string home;
  BenchPaths paths;
  std::unique_ptr<NullScreen> screen;
  std::unique_ptr<Context> context;
  std::unique_ptr<InstrumentHub> instruments;
  ElementRecordFactories records;
  ChartElementKit kit;
  std::unique_ptr<AirportRenderer> airports;
  std::unique_ptr<PanelHost> host;
  TerrainTile terrain;
  std::unique_ptr<Map3D> view;
};

void BM_Map3DFrame(benchmark::State& state) {
  Scene scene;
  scene.frame();

  {
    AllocationMeter allocations(state);
    for (auto _ : state) scene.frame();
  }
  state.counters["labels"] = static_cast<double>(scene.view->getLabels().inDrawingOrder().size());
}
BENCHMARK(BM_Map3DFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
