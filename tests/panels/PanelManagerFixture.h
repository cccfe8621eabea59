#ifndef VANTREL_TEST_PANELMANAGERFIXTURE_H
#define VANTREL_TEST_PANELMANAGERFIXTURE_H

#include "ChartNameSearch.h"
#include "Context.h"
#include "DiagnosticsCapture.h"
#include "EventReceiver.h"
#include "ExtendedChart.h"
#include "HomePaths.h"
#include "IniFile.h"
#include "PanelFakes.h"
#include "PanelManager.h"
#include "TempDir.h"

#include <IVideoDriver.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A panel manager over a NULL device with a bare context whose home is a temporary folder (with an
// empty chart-data folder), fake factories, menu, details page, weather and terrain that log what
// they are asked, and a configuration to load; the navigation database opened by the first load().
class PanelManagerTest : public ::testing::Test {
 protected:
  static constexpr int menuTop = 0;
  static constexpr int menuBottom = 600;

  PanelManagerTest() : paths(tmp.path()) {
    tmp.write("data/data.ini", "");
    tmp.write("ChartData/.keep", "");
    openDevice(1000, 700);
    services.makeMainMenu = [this](Context*, bool) {
      ownedMenu = std::make_unique<FakeMenu>(menuTop, menuBottom, &log);
      return menu = ownedMenu.get();
    };
    services.dropMainMenu = [this] { ownedMenu.reset(); };
    services.makeDetailsPanel = [this](Context*, const PanelServices*, std::function<IChart*()>) {
      ownedDetails = std::make_unique<FakeDetails>(&log);
      return details = ownedDetails.get();
    };
    services.dropDetailsPanel = [this] { ownedDetails.reset(); };
    services.panels.weather = &fakeWeather;
    services.makeAttitudeOverlay = [this](Context*, const PanelServices*, const FlightData*) {
      return attitude = new FakePanel("attitude", &log);
    };
    services.makeCompassOverlay = [this](Context*, const PanelServices*, const FlightData*) {
      return compass = new FakePanel("compass", &log);
    };
    services.makeManualView = [](irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* window,
                                 const irr::core::rect<int>& rect, const std::string& file, int, int,
                                 const std::string&) { return new FakeManualView(environment, window, rect, file); };
    chartServices.terrainFactory = &terrain;
    chartServices.paths = &paths;
    nameSearch = std::make_unique<ChartNameSearch>(chartSource());
    services.panels.search = nameSearch.get();
    services.setProfilePreference = [this](Context*, int profile) { log.add("profile." + std::to_string(profile)); };
  }
  ~PanelManagerTest() override {
    // The panels go before the database they show, the database before the manager its terrain tells.
    if (panels) panels->unload();
    chart.reset();
    panels.reset();
    context->eventReceiver = nullptr;
    context->eventHub = nullptr;
    receiver.reset();
    context.reset();
    device->drop();
  }

  void openDevice(unsigned width, unsigned height) {
    irr::SIrrlichtCreationParameters parameters;
    parameters.DriverType = irr::video::EDT_NULL;
    parameters.WindowSize = irr::core::dimension2du(width, height);
    parameters.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(parameters);
    context = std::make_unique<Context>(device);
    context->pathResolver = &paths;
    receiver = std::make_unique<EventReceiver>(context.get(), 200);
    context->eventReceiver = receiver.get();
    context->eventHub = receiver.get();
  }

  // The manager with the given number of fake factories, named F0, F1, ...
  PanelManager& makeManager(int factoryCount = 3) {
    panels = std::make_unique<PanelManager>(context.get(), services);
    for (int i = 0; i < factoryCount; ++i)
      panels->addPanelFactory(new FakePanelFactory("F" + std::to_string(i), &log));
    return *panels;
  }

  // A section P<i> of the landscape layout on the page with the rectangle and the factory.
  void addPanel(int section, int page, const std::string& label, double sx, double sy, double tx, double ty,
                int factory = 0, bool portrait = false) {
    const std::string s = "P" + std::to_string(section);
    config.set(s, "Portrait", portrait ? "1" : "0");
    config.set(s, "Page", std::to_string(page));
    config.set(s, "FactoryIndex", std::to_string(factory));
    config.set(s, "Label", label);
    config.set(s, "ViewPortSX", std::to_string(sx));
    config.set(s, "ViewPortSY", std::to_string(sy));
    config.set(s, "ViewPortTX", std::to_string(tx));
    config.set(s, "ViewPortTY", std::to_string(ty));
    const int count = std::max(section + 1, getFromIniSection(config, "", "PanelCount", 0));
    config.set("", "PanelCount", std::to_string(count));
  }

  // What the panels and factories a test makes itself use: the manager's.
  const PanelServices* uses() const { return panels->getPanelServices(); }

  // The database as the panels read it: null until the first load() opens it.
  std::function<IChart*()> chartSource() {
    return [this] { return chart.get(); };
  }

  PanelManager& load() {
    if (!panels) makeManager();
    if (!chart) chart = std::make_unique<ExtendedChart>(false, nullptr, 100000, chartServices);
    panels->setChart(chart.get());
    panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
    return *panels;
  }

  // The loaded panel of that label; null when there is none.
  FakePanel* panel(const std::string& label) const {
    for (const PageLayout::Placement& placement : panels->getLayout().getPlacements()) {
      auto* fake = dynamic_cast<FakePanel*>(placement.panel);
      if (fake && fake->label == label) return fake;
    }
    return nullptr;
  }
  const PageLayout::Placement* placementOf(const std::string& label) const {
    return panels->getLayout().find(panel(label));
  }

  void saveConfig() { ASSERT_TRUE(config.save(tmp.file("data/config.ini"))); }

  DiagnosticsCapture diagnostics;
  TempDir tmp;
  HomePaths paths;
  irr::IrrlichtDevice* device = nullptr;
  std::unique_ptr<Context> context;
  std::unique_ptr<EventReceiver> receiver;
  CallLog log;
  FakeTerrainFactory terrain{&log};
  PanelManagerServices services;
  ChartServices chartServices;
  std::unique_ptr<IChart> chart;
  // What the program's root would own: the menu and details page of the current load, the weather
  // and the destination search.
  std::unique_ptr<FakeMenu> ownedMenu;
  std::unique_ptr<FakeDetails> ownedDetails;
  FakeWeather fakeWeather{&log};
  std::unique_ptr<ChartNameSearch> nameSearch;
  FakeMenu* menu = nullptr;
  FakeDetails* details = nullptr;
  FakePanel* attitude = nullptr;
  FakePanel* compass = nullptr;
  IniFile config;
  std::unique_ptr<PanelManager> panels;
};

inline irr::SEvent mouseAt(irr::EMOUSE_INPUT_EVENT kind, int x, int y, float wheel = 0) {
  irr::SEvent event{};
  event.EventType = irr::EET_MOUSE_INPUT_EVENT;
  event.MouseInput.Event = kind;
  event.MouseInput.X = x;
  event.MouseInput.Y = y;
  event.MouseInput.Wheel = wheel;
  return event;
}

inline irr::SEvent keyEvent(irr::EKEY_CODE key) {
  irr::SEvent event{};
  event.EventType = irr::EET_KEY_INPUT_EVENT;
  event.KeyInput.Key = key;
  event.KeyInput.PressedDown = true;
  return event;
}

#endif
