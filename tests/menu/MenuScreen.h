#ifndef VANTREL_TEST_MENUSCREEN_H
#define VANTREL_TEST_MENUSCREEN_H

// The main menu on the program's skin over a NULL device: a panel manager of fake panels on three
// pages that makes the real menu, a sensor hub whose shut-down is recorded, the built-in settings,
// the event receiver with the shortcut manager, and recording stand-ins for the screens of other
// subsystems. Input goes in as the engine gets it from the user: keys, and pointer presses at the
// centre of a button.

#include "Context.h"
#include "FlightPlan.h"
#include "EventReceiver.h"
#include "ExtendedChart.h"
#include "HWInputManager.h"
#include "IMenuDestinations.h"
#include "IPathResolver.h"
#include "IniFile.h"
#include "Menu.h"
#include "NullScreen.h"
#include "PanelManager.h"
#include "menuPanelRoles.h"
#include "SensorManager.h"
#include "ShortcutManager.h"
#include "TempDir.h"
#include "UnitConverter.h"
#include "panels/PanelFakes.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Media from the source tree, data in a temporary folder.
class MenuPaths : public IPathResolver {
 public:
  explicit MenuPaths(std::string data) : data(std::move(data)) {}
  std::string getAbsolutePath(std::string path) const override {
    if (!path.empty() && path[0] == '/') return path;
    const auto replaced = replacements.find(path);
    if (replaced != replacements.end()) return replaced->second;
    if (path.rfind("media/", 0) == 0) return media + "/" + path;
    return data + "/" + path;
  }
  std::string media = sourceDir();
  std::string data;
  // Media files a test gives instead of the program's.
  std::map<std::string, std::string> replacements;
};

// The screens of other subsystems, and through the menu's services the aircraft set-up, its
// restore, the weather dialog and the preference dialog, recorded in the order asked.
struct RecordingDestinations : IMenuDestinations {
  void showLogbook() override { calls.push_back("logbook"); }
  void toggleUserData() override { calls.push_back("userData"); }
  void startDownloads() override { calls.push_back("downloads"); }
  void provideFeedback() override { calls.push_back("feedback"); }
  void showSavedFlightPlans() override { calls.push_back("savedPlans"); }
  std::vector<std::string> calls;
};

class MenuScreen {
 public:
  explicit MenuScreen(unsigned width = 1920, unsigned height = 1080, const std::string& builtIn = "")
      : paths(tmp.path()), screen(paths, irr::core::dimension2du(width, height)) {
    tmp.write("data/data.ini", "");
    tmp.write("ChartData/.keep", "");
    tmp.write("data/builtInConfig.ini", builtIn);
    device = screen.device;
    context = screen.makeContext();
    receiver = std::make_unique<EventReceiver>(context.get(), 200);
    context->eventReceiver = receiver.get();
    context->eventHub = receiver.get();
    shortcuts = std::make_unique<ShortcutManager>(device);
    receiver->addSubEventReceiver(shortcuts.get());
    device->setEventReceiver(receiver.get());
    hwInput = std::make_unique<HWInputManager>(context.get());
    SensorHubServices hubServices;
    hubServices.paths = &paths;
    hubServices.runCommand = [this](const std::vector<std::string>& arguments) {
      commands.push_back(arguments);
      return 0;
    };
    sensors = std::make_unique<SensorManager>(hubServices);
    sensors->addStandardDataFactories();
    PanelManagerServices services;
    services.makeMainMenu = [this](Context* c, bool coloured) {
      ownedMenu = std::make_unique<Menu>(c, coloured, menuServices());
      return menu = ownedMenu.get();
    };
    services.dropMainMenu = [this] { ownedMenu.reset(); };
    services.panels.units = &units;
    panels = std::make_unique<PanelManager>(context.get(), services);
    panels->setSensorHub(sensors.get(), sensors.get(), &sensors->getPushedValues());
    panels->addPanelFactory(new FakePanelFactory("F0", &log));
    for (int page = 0; page < 3; ++page) addPanel(page);
  }
  ~MenuScreen() {
    panels->unload();
    chart.reset();
    panels.reset();
    sensors.reset();
    hwInput.reset();
    device->setEventReceiver(nullptr);
    receiver->removeSubEventReceiver(shortcuts.get());
    shortcuts.reset();
    receiver.reset();
    context.reset();
  }

  // What the menu made by the next load gets, and what the dialogs it opens get.
  MenuServices menuServices() {
    MenuServices services = menuPanelRoles(*panels);
    services.sensors = sensors.get();
    services.altimeter = &sensors->getDeriver();
    services.playback = &sensors->getPlayback();
    services.forwarding = &sensors->getForwarders();
    services.units = &units;
    services.shortcuts = shortcuts.get();
    services.hardwareInput = hwInput.get();
    services.setChartStyle = [this](int style) { chartStyle = style; };
    services.destinations = &destinations;
    services.procedures = procedures;
    services.plan = plan;
    services.flight = flight;
    services.chart = [this] { return chart.get(); };
    services.procedureWindowVisible = [this] { return procedureWindowVisible; };
    services.showAircraftSetup = [this] { destinations.calls.push_back("aircraft"); };
    services.restoreDefaultAircraft = [this] { destinations.calls.push_back("restoreAircraft"); };
    services.showWeather = [this] { destinations.calls.push_back("weather"); };
    services.preferences = [this](Context*, bool mayApply, bool now) {
      destinations.calls.push_back("preferences");
      if (onPreferences) onPreferences();
    };
    services.countCommand = [this](unsigned counter) { counted.push_back(counter); };
    return services;
  }

  void addPanel(int page) {
    const std::string s = "P" + std::to_string(page);
    config.set(s, "Portrait", context->portrait ? "1" : "0");
    config.set(s, "Page", std::to_string(page));
    config.set(s, "FactoryIndex", "0");
    config.set(s, "Label", "page" + std::to_string(page));
    config.set(s, "ViewPortSX", "0");
    config.set(s, "ViewPortSY", "0");
    config.set(s, "ViewPortTX", "1");
    config.set(s, "ViewPortTY", "1");
    config.set("", "PanelCount", std::to_string(page + 1));
  }

  Menu& load() {
    EXPECT_TRUE(config.save(tmp.file("data/config.ini")));
    if (!chart) {
      ChartServices chartServices;
      chartServices.terrainFactory = &terrain;
      chartServices.paths = &paths;
      chart = std::make_unique<ExtendedChart>(false, nullptr, 100000, chartServices);
    }
    panels->setChart(chart.get());
    panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
    return *menu;
  }

  // A key pressed and let go, then every queued event handed to the panel manager as the main loop does.
  void press(irr::EKEY_CODE key) {
    irr::SEvent event{};
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    event.KeyInput.PressedDown = true;
    device->postEventFromUser(event);
    event.KeyInput.PressedDown = false;
    device->postEventFromUser(event);
    deliver();
  }
  // A tap at the point: pressed and released.
  void tap(int x, int y) {
    pointer(irr::EMIE_LMOUSE_PRESSED_DOWN, x, y);
    pointer(irr::EMIE_LMOUSE_LEFT_UP, x, y);
    deliver();
  }
  void tap(irr::gui::IGUIElement* element) {
    ASSERT_NE(element, nullptr);
    const irr::core::vector2di centre = element->getAbsolutePosition().getCenter();
    tap(centre.X, centre.Y);
  }
  void pointer(irr::EMOUSE_INPUT_EVENT kind, int x, int y) {
    irr::SEvent event{};
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput.Event = kind;
    event.MouseInput.X = x;
    event.MouseInput.Y = y;
    device->postEventFromUser(event);
  }
  // Every queued event to the panel manager; the results of the pointer events that reached it, in order.
  std::vector<bool> deliver() {
    std::vector<bool> results;
    while (receiver->isEventAvailable()) {
      const irr::SEvent event = receiver->popEvent();
      const bool passed = panels->processEvent(event);
      if (event.EventType == irr::EET_MOUSE_INPUT_EVENT) results.push_back(passed);
    }
    return results;
  }

  TempDir tmp;
  MenuPaths paths;
  NullScreen screen;
  irr::IrrlichtDevice* device = nullptr;
  std::unique_ptr<Context> context;
  std::unique_ptr<EventReceiver> receiver;
  std::unique_ptr<ShortcutManager> shortcuts;
  std::unique_ptr<HWInputManager> hwInput;
  std::unique_ptr<SensorManager> sensors;
  std::vector<std::vector<std::string>> commands;
  // The usage counters the menu counted its commands under, in order.
  std::vector<unsigned> counted;
  RecordingDestinations destinations;
  std::function<void()> onPreferences;
  // The flight plan of the menu made by the next load; none unless a test gives one.
  IProcedureManager* procedures = nullptr;
  FlightPlan* plan = nullptr;
  // The flight data the menu reads; set before load.
  const FlightData* flight = nullptr;
  bool procedureWindowVisible = false;
  // The chart style the preference dialog applied; -1 before any.
  int chartStyle = -1;
  units::UnitConverter units{true};
  CallLog log;
  FakeTerrainFactory terrain{&log};
  IniFile config;
  // The menu of the current load, which the panel manager makes and drops.
  std::unique_ptr<Menu> ownedMenu;
  std::unique_ptr<PanelManager> panels;
  // The navigation database, opened by the first load.
  std::unique_ptr<IChart> chart;
  Menu* menu = nullptr;
};

#endif
