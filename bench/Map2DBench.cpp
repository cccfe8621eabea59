// The CPU cost of the moving-map panel per frame on the engine's NULL driver, with the world's
// sample airports loaded and the map on the right half of a 1280 x 720 screen as on the default
// page: still, while panning and after a zoom change. The NULL driver has no render targets, so the
// map draws its charts directly in every frame; with plain textures standing in for its tiles it
// takes the program's road over tiles, without their pixels. The sample set is read from
// $VANTREL_SAMPLE_AIRPORTS, else from the test build's copy.
//   build/release/bench/map2dBench --benchmark_repetitions=5

#include "AirportElement.h"
#include "AirportFactory.h"
#include "AirportRenderer.h"
#include "BenchPaths.h"
#include "Context.h"
#include "IPathResolver.h"
#include "IniFile.h"
#include "Map2D.h"
#include "Map2DFactory.h"
#include "NullScreen.h"
#include "PanelHost.h"
#include "PositionSimulationSensor.h"
#include "PositionSimulationSensorFactory.h"
#include "SensorManager.h"
#include "diagnostics.h"

#include <irrlicht.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace irr;

namespace {

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

std::string sampleAirports() {
  const char* given = std::getenv("VANTREL_SAMPLE_AIRPORTS");
  return given ? given : VANTREL_SAMPLE_AIRPORTS;
}

std::string scratchHome() {
  char pattern[] = "/tmp/vantrel-map-bench-XXXXXX";
  const std::string home = mkdtemp(pattern);
  std::filesystem::create_directories(home + "/data");
  std::ofstream(home + "/data/data.ini") << "Vendor = Vantrel\n";
  std::filesystem::copy(sampleAirports(), home + "/ChartData", std::filesystem::copy_options::recursive);
  return home;
}

// The program's skin and font on a NULL device, the panel manager with one map panel over the
// sample airports, drawn by the airport renderer, and the position simulation.
class MapProgram {
 public:
  explicit MapProgram(bool tiles) : home(scratchHome()), paths(home) {
    setDiagnosticsSink([](const std::string&) {});
    screen = std::make_unique<NullScreen>(paths, core::dimension2du(1280, 720));
    driver = screen->device->getVideoDriver();
    context = screen->makeContext();
    kit.factories.assign(IChartElement::TYPE_COUNT, nullptr);
    airportRecords = std::make_unique<AirportFactory>(context.get());
    kit.factories[IChartElement::AIRPORT] = airportRecords.get();
    ChartRenderServices rendering;
    rendering.kit = &kit;
    airportRenderer = std::make_unique<AirportRenderer>(context.get(), rendering);
    kit.renderers[IChartElement::AIRPORT] = airportRenderer.get();
    makeSensors();
    host = std::make_unique<PanelHost>(context.get());
    host->openChart(kit.factories);
    PanelManager* panels = host->panels.get();
    Map2DConstruction construction;
    construction.kit = &kit;
    construction.pages = panels;
    construction.events = &panels->getBroadcast();
    construction.display = &panels->getBroadcast();
    construction.messages = &panels->getMessageArea();
    construction.shared = &panels->getSharedSettings();
    construction.renderTargets = &panels->getRenderTargets();
    construction.configuration = &panels->getLayoutStore();
    construction.forms = &panels->getForms();
    // The map goes while the host unloads its panels: it must not reach the chart through the host.
    construction.chart = [chart = host->chart.get()] { return chart; };
    if (tiles) {
      construction.makeTile = [this](int side) {
        return driver->addTexture(core::dimension2du(side, side), ("tile" + std::to_string(++tileCount)).c_str());
      };
      construction.dropTile = [this](video::ITexture* tile) { driver->removeTexture(tile); };
    }
    panels->addPanelFactory(new Map2DFactory(context.get(), construction));
    IniFile config;
    config.set("", "font", "Heebo Medium");
    config.set("", "PanelCount", "1");
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"FactoryIndex", "0"}, {"Page", "0"},
                                     {"Portrait", "0"}, {"ViewPortSX", "0.5"}, {"ViewPortSY", "0"},
                                     {"ViewPortTX", "1"}, {"ViewPortTY", "1"}}) {
      config.set("P0", key, value);
    }
    writeMapPanelOptions(config, "P0", MapPanelOptions());
    panels->loadFontSettingsFromIni(&config);
    panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
    const PageLayout::Placement& placement = panels->getLayout().getPlacements().front();
    map = dynamic_cast<Map2D*>(placement.panel);
    rect = placement.rect;
  }
  ~MapProgram() {
    host.reset();
    hub.reset();
    airportRenderer.reset();
    airportRecords.reset();
    context.reset();
    screen.reset();
    std::filesystem::remove_all(home);
    setDiagnosticsSink({});
  }

  void place(ChartPosition position, int heading) { simulation->setSimulation(position, heading, 900); }
  // One frame of the map panel; the processor time it took this thread, in seconds (a shared
  // machine's other work does not count).
  double frame() {
    const double start = threadSeconds();
    driver->beginScene(true, false, video::SColor(255, 0, 0, 0));
    map->render(rect);
    driver->endScene();
    return threadSeconds() - start;
  }
  // Frames until the map shows all it will; the longest frame and their total, in seconds.
  std::pair<double, double> settle() {
    double longest = 0, total = 0;
    for (int i = 0; i < 1000 && (i == 0 || !map->isSettled()); ++i) {
      const double t = frame();
      longest = std::max(longest, t);
      total += t;
    }
    return {longest, total};
  }
  // The zoom of the user's zoom step, with the re-render it asks for.
  void zoom(double factor) {
    map->pixelsPerMeter *= factor;
    map->calculateResolutionParameters();
    map->calculateViewPortParameters();
    map->OnChartChanged();
  }

  Map2D* map = nullptr;
  core::rect<int> rect;

 private:
  void makeSensors() {
    SensorHubServices services;
    services.paths = &paths;
    hub = std::make_unique<SensorManager>(services);
    hub->addStandardDataFactories();
    hub->addSensorFactory(new PositionSimulationSensorFactory(nullptr));
    IniFile sensors;
    sensors.set("", "SensorCount", "2");
    sensors.set("S1", "FactoryIndex", "0");
    hub->setAllPossibleDefaults(&sensors, 1);
    hub->loadSensorSettingsFromIni(&sensors, false);
    simulation = static_cast<PositionSimulationSensor*>(hub->getSensorInterface(1));
  }

  std::string home;
  BenchPaths paths;
  std::unique_ptr<NullScreen> screen;
  video::IVideoDriver* driver = nullptr;
  std::unique_ptr<Context> context;
  ChartElementKit kit;
  std::unique_ptr<AirportFactory> airportRecords;
  std::unique_ptr<AirportRenderer> airportRenderer;
  std::unique_ptr<SensorManager> hub;
  PositionSimulationSensor* simulation = nullptr;
  std::unique_ptr<PanelHost> host;
  int tileCount = 0;
};

// Frankfurt, among the many airports of central Europe.
const ChartPosition frankfurt{8.57, 50.03};

// Arguments: 0 direct, 1 tiles; the zoom as the latitude span of the panel in degrees (0.7 is the
// start, 2 shows the airports without their labels).
void BM_StillFrame(benchmark::State& state) {
  MapProgram program(state.range(0) == 1);
  program.place(frankfurt, 250);
  program.zoom(0.7 / (state.range(1) / 10.0));
  program.settle();
  for (auto _ : state) program.frame();
  state.counters["labels"] = static_cast<double>(program.map->getLabels().getLabels().size());
}
BENCHMARK(BM_StillFrame)->ArgsProduct({{0, 1}, {7, 20}})->ArgNames({"tiles", "spanTenths"})->Unit(benchmark::kMicrosecond);

// The aircraft flies a circle of 0.3 degrees around Frankfurt, two pixels a frame: the tiles are
// moved, and drawn anew whenever they no longer cover the panel.
void BM_PanningFrame(benchmark::State& state) {
  MapProgram program(state.range(0) == 1);
  program.place(frankfurt, 0);
  program.settle();
  const double step = 2 * program.map->latSpan / program.map->viewPortHeight / 0.3;
  double angle = 0, longest = 0;
  for (auto _ : state) {
    angle += step;
    program.place({frankfurt.longitude + 0.45 * std::sin(angle), frankfurt.latitude + 0.3 * std::cos(angle)},
                  static_cast<int>(angle * 57.29577950560105 + 90) % 360);
    longest = std::max(longest, program.frame());
  }
  state.counters["longestFrameMs"] = longest * 1000;
}
BENCHMARK(BM_PanningFrame)->Arg(0)->Arg(1)->ArgName("tiles")->Unit(benchmark::kMicrosecond);

// A zoom step in, then out: the frames of each rebuild until the map is settled again, their
// longest and their total (the time until the new view is complete). The first rebuild reads the
// airports of the new view from the data set; the later ones find them in the element cache.
void BM_ZoomChange(benchmark::State& state) {
  MapProgram program(state.range(0) == 1);
  program.place(frankfurt, 0);
  program.settle();
  double longest = 0, slowestRebuild = 0;
  bool in = true, first = true;
  for (auto _ : state) {
    program.zoom(in ? 2.0 : 0.5);
    in = !in;
    const auto [frameLongest, total] = program.settle();
    if (first) {
      state.counters["coldLongestFrameMs"] = frameLongest * 1000;
      state.counters["coldRebuildMs"] = total * 1000;
      first = false;
      continue;
    }
    longest = std::max(longest, frameLongest);
    slowestRebuild = std::max(slowestRebuild, total);
  }
  state.counters["longestFrameMs"] = longest * 1000;
  state.counters["slowestRebuildMs"] = slowestRebuild * 1000;
}
BENCHMARK(BM_ZoomChange)->Arg(0)->Arg(1)->ArgName("tiles")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::filesystem::exists(sampleAirports() + "/SampleAirports.sci")) {
    diagError("map2dBench: no sample airports at %s (build them with the tests or set VANTREL_SAMPLE_AIRPORTS)\n",
              sampleAirports().c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
