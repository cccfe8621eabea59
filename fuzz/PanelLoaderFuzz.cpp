// data/config.ini through the running panel loader, as the program's start-up takes it: the font it
// names and the panels of this build in their stored slots (the moving map at slot 2), loaded on the
// engine's NULL driver at 1280 x 720 and drawn for a few frames, over the first pages. The running
// layout must agree with the layout editor's bookkeeping (the same sections on the same pages, and
// nothing the file does not hold), every panel must cover pixels of the page area, and each input
// must load and draw within the time limit.
#include "Context.h"
#include "EventReceiver.h"
#include "FuzzProgramHome.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "IrrCompat.h"
#include "Map2DFactory.h"
#include "NullScreen.h"
#include "PanelManager.h"
#include "SensorManager.h"
#include "iniSection.h"
#include "panelFactoryList.h"
#include "panelLayoutPages.h"
#include "StandInPanelFactory.h"

#include <irrlicht.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace irr;

namespace {

// The program's drawing, skin and fonts on a NULL device, a sensor hub with only the null sensor,
// and the panel manager with this build's panels in their slots.
struct Program {
  Program() {
    context = screen.makeContext();
    receiver = std::make_unique<EventReceiver>(context.get(), 200);
    context->eventReceiver = receiver.get();
    context->eventHub = receiver.get();
    hub.addStandardDataFactories();
    IniFile noSensors;
    hub.loadSensorSettingsFromIni(&noSensors, false);
    panels = std::make_unique<PanelManager>(context.get());
    panels->setSensorHub(&hub, &hub, &hub.getPushedValues());
    Context* c = context.get();
    registerPanelFactories(panels.get(), c, &hub.getFlightData(), nullptr,
                           {{"Map2DFactory", [c] { return new Map2DFactory(c); }}},
                           standInPanelFactory(c->getIrrlichtDevice()));
    // The program always has a font: a configuration naming none keeps the one in use.
    IniFile standardFont;
    standardFont.set("", "font", "Heebo Medium");
    panels->loadFontSettingsFromIni(&standardFont);
  }

  void frame() {
    video::IVideoDriver* driver = screen.device->getVideoDriver();
    irrcompat::beginScene(driver, screen.skin->getBackgroundColor());
    panels->Render();
    screen.device->getGUIEnvironment()->drawAll();
    panels->RenderAfterGUI();
    driver->endScene();
  }

  FuzzProgramHome paths{"panel-fuzz", {"data", "ChartData"}};
  NullScreen screen{paths, core::dimension2du(1280, 720)};
  std::unique_ptr<Context> context;
  std::unique_ptr<EventReceiver> receiver;
  SensorManager hub{SensorHubServices()};
  std::unique_ptr<PanelManager> panels;
  bool loaded = false;
};

Program& program() {
  static Program made;
  return made;
}

const FuzzSetUp programSetUp([] { program(); });

// The running layout against the layout editor's view of the same file (landscape).
void checkAgreement(PanelManager& panels, const IniFile& config) {
  const PageLayout& layout = panels.getLayout();
  if (layout.getPageCount() != countLayoutPages(config, false)) fuzzFailure("the page counts differ");
  const std::vector<int> stored = storedSections(config);
  std::map<int, std::set<int>> placedByPage;
  for (const PageLayout::Placement& placement : layout.getPlacements()) {
    if (!std::binary_search(stored.begin(), stored.end(), placement.section))
      fuzzFailure("a panel of a section the file does not hold");
    placedByPage[placement.page].insert(placement.section);
    const core::rect<int>& r = placement.rect;
    if (r.UpperLeftCorner.X < 0 || r.LowerRightCorner.X > 1280 || r.UpperLeftCorner.Y < panels.pageAreaTop() ||
        r.LowerRightCorner.Y > panels.pageAreaBottom() || r.getWidth() < 1 || r.getHeight() < 1)
      fuzzFailure("a panel that covers no pixels of the page area or leaves it");
  }
  for (const auto& [page, sections] : placedByPage) {
    const std::vector<int> edited = layoutPagePanels(config, page, false);
    for (const int section : sections)
      if (!std::binary_search(edited.begin(), edited.end(), section))
        fuzzFailure("a panel the layout editor does not show on its page");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InputTimeLimit time;
  Program& p = program();
  IniFile config;
  config.setFromString(reinterpret_cast<const char*>(data), size);
  if (p.loaded) p.panels->unload();
  p.panels->loadFontSettingsFromIni(&config);
  p.panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
  p.loaded = true;
  time.check("loading the panels");
  checkAgreement(*p.panels, config);
  for (int page = 0; page < 3; ++page) {
    p.frame();
    p.frame();
    p.panels->nextPage();
  }
  time.check("drawing the panels");
  return 0;
}
