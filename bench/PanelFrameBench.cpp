// The CPU cost of one frame of the default landscape page (the standard configuration at 1280 x
// 720) on the engine's NULL driver: the panel manager's drawing before and after the GUI, the
// engine's GUI and the message area, without the GPU. Once on a still page and once right after a
// page switch, as the user steps through the pages; and a page of twelve flight instruments with
// the allocations its frames make.

#include "AllocationMeter.h"
#include "BenchPaths.h"
#include "Context.h"
#include "IPathResolver.h"
#include "IniFile.h"
#include "InstrumentPage.h"
#include "IrrCompat.h"
#include "NullScreen.h"
#include "PanelHost.h"
#include "SensorManager.h"
#include "diagnostics.h"
#include "panelFactoryList.h"
#include "standardFiles.h"
#include "StandInPanelFactory.h"

#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace irr;

namespace {

std::string scratchHome() {
  char pattern[] = "/tmp/vantrel-panel-bench-XXXXXX";
  const std::string home = mkdtemp(pattern);
  std::filesystem::create_directories(home + "/data");
  std::filesystem::create_directories(home + "/ChartData");
  std::ofstream(home + "/data/data.ini").flush();
  return home;
}

// The program's skin and font on a NULL device, a context and the panel manager with this build's
// panels, loaded with the standard configuration.
class Program {
 public:
  // hub: the sensors the panels read; none by default.
  explicit Program(IniFile layout = buildStandardConfig(), SensorManager* hub = nullptr)
      : home(scratchHome()), paths(home), config(std::move(layout)) {
    setDiagnosticsSink([](const std::string&) {});
    screen = std::make_unique<NullScreen>(paths, core::dimension2du(1280, 720));
    screen->useProgramFont();
    context = screen->makeContext();
    host = std::make_unique<PanelHost>(context.get());
    host->panels->setSensorHub(hub, hub, &hub->getPushedValues());
    registerPanelFactories(host->panels.get(), context.get(), hub ? &hub->getFlightData() : nullptr, nullptr, {},
                           standInPanelFactory(context->getIrrlichtDevice()));
    host->panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
  }
  ~Program() {
    host.reset();
    context.reset();
    screen.reset();
    std::filesystem::remove_all(home);
    setDiagnosticsSink({});
  }

  void frame() {
    video::IVideoDriver* driver = screen->device->getVideoDriver();
    irrcompat::beginScene(driver, screen->skin->getBackgroundColor());
    host->panels->Render();
    screen->device->getGUIEnvironment()->drawAll();
    host->panels->renderInMenuPreview();
    host->panels->RenderAfterGUI();
    driver->endScene();
  }

  std::string home;
  BenchPaths paths;
  IniFile config;
  std::unique_ptr<NullScreen> screen;
  std::unique_ptr<Context> context;
  std::unique_ptr<PanelHost> host;
};

void BM_StillDefaultPage(benchmark::State& state) {
  Program program;
  program.frame();
  for (auto _ : state) program.frame();
}
BENCHMARK(BM_StillDefaultPage)->Unit(benchmark::kMicrosecond);

// Each frame follows a step to the next page, around the twelve landscape pages.
void BM_FrameAfterPageSwitch(benchmark::State& state) {
  Program program;
  for (auto _ : state) {
    program.host->panels->nextPage();
    program.frame();
  }
}
BENCHMARK(BM_FrameAfterPageSwitch)->Unit(benchmark::kMicrosecond);

// A still page of twelve flight instruments with a sensor hub of no sensors beside the values a
// network sensor would have sent.
void BM_InstrumentPage(benchmark::State& state) {
  SensorHubServices services;
  services.batteryDirectories = {};
  SensorManager hub(services);
  hub.addStandardDataFactories();
  hub.getPushedValues().getExtraData().singleValues["bat"] = {"12.6", 0};
  hub.getPushedValues().getExtraData().multiValues["cells"] = {{1.0f, "4.1", 0}, {0.5f, "3.7", 1}, {0.2f, "3.1", 2}};
  Program program(instrumentPage(), &hub);
  program.frame();
  AllocationMeter allocations(state);
  for (auto _ : state) program.frame();
}
BENCHMARK(BM_InstrumentPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
