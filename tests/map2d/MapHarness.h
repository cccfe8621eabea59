#ifndef VANTREL_TEST_MAPHARNESS_H
#define VANTREL_TEST_MAPHARNESS_H

// A moving-map panel as the program makes it: the panel manager with the map's factory, the
// program's skin and font, a home whose chart data holds the given airports, an airport renderer
// drawing rings (or one the test gives) in the renderer table, and a sensor whose records the test
// sets.

#include "AirportElement.h"
#include "Altitude_Data.h"
#include "ChartDataSetWriter.h"
#include "Context.h"
#include "DetailsPanel.h"
#include "ElementRecordFactories.h"
#include "EventReceiver.h"
#include "ExtendedChart.h"
#include "Heading_Data.h"
#include "IniFile.h"
#include "IPathResolver.h"
#include "Map2D.h"
#include "Map2DFactory.h"
#include "PanelManager.h"
#include "RingAirportRenderer.h"
#include "Position_Data.h"
#include "SensorManager.h"
#include "TempDir.h"
#include "sensors/HubFakes.h"
#include "widgets/WidgetHarness.h"

#include <IVideoDriver.h>
#include <irrlicht.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Airport {
  std::string ident;
  ChartPosition position;
};

// Media from the source tree, everything else from the home.
class MapPaths : public IPathResolver {
 public:
  explicit MapPaths(std::string home) : home(std::move(home)) {}
  std::string getAbsolutePath(std::string path) const override {
    if (path.empty() || path[0] == '/') return path;
    return (path.compare(0, 6, "media/") == 0 ? sourceDir() : home) + "/" + path;
  }

 private:
  std::string home;
};

class MapHarness {
 public:
  // The map covers the panel rectangle (fractions of the screen) of page 0. chartData: a folder of
  // installed data sets to use instead of the airports; terrain: what makes the database's terrain
  // manager (none when null).
  MapHarness(irr::IrrlichtDevice* device, const std::vector<Airport>& airports, Map2DConstruction construction = {},
             IChartElementRenderer* airportRenderer = nullptr, const std::string& chartData = "",
             ITerrainManagerFactory* terrain = nullptr)
      : device(device), paths(home.path()), ui(device), context(device), ring(&context, &kit) {
    home.write("data/data.ini", "Vendor = Vantrel\n");
    home.write("ChartData/.keep", "");
    if (!chartData.empty()) {
      std::filesystem::copy(chartData, home.file("ChartData"), std::filesystem::copy_options::recursive);
    } else if (!airports.empty()) {
      writeAirports(airports);
    }
    context.pathResolver = &paths;
    context.skin = ui.skin;
    context.drawer = ui.skins->drawer.get();
    context.fontManager = ui.fonts;
    kit.factories = records.table();
    kit.renderers[IChartElement::AIRPORT] = airportRenderer ? airportRenderer : &ring;
    if (!construction.kit) construction.kit = &kit;
    receiver = std::make_unique<EventReceiver>(&context, 200);
    context.eventReceiver = receiver.get();
    context.eventHub = receiver.get();
    makeSensors();
    construction.flight = &hub->getFlightData();
    construction.chart = [this] { return chart.get(); };
    chartServices.terrainFactory = terrain;
    chartServices.paths = &paths;
    chartServices.factories = kit.factories;
    PanelManagerServices panelServices;
    panelServices.panels.renderers = kit.renderers;
    panelServices.setProfilePreference = [this](Context*, int profile) { storedProfiles.push_back(profile); };
    panelServices.makeDetailsPanel = [this](Context* c, const PanelServices* used, std::function<IChart*()> shown) {
      return details = new DetailsPanel(c, used, std::move(shown), true);
    };
    panelServices.startPreferenceDialog = [this](Context*, bool, bool reload) {
      if (reload) profilesBeforeReload = storedProfiles;
    };
    panels = std::make_unique<PanelManager>(&context, panelServices);
    panels->setSensorHub(hub.get());
    construction.panels = panels.get();
    construction.procedures = [this] { return plan; };
    construction.sensors = hub.get();
    factory = new Map2DFactory(&context, std::move(construction));
    panels->addPanelFactory(factory);
  }
  ~MapHarness() {
    panels->unload();
    chart.reset();
    panels.reset();
    hub.reset();
    context.eventReceiver = nullptr;
    context.eventHub = nullptr;
    receiver.reset();
  }
  MapHarness(const MapHarness&) = delete;
  MapHarness& operator=(const MapHarness&) = delete;

  // Loads one map panel over the rectangle with the options (the section's keys); the map.
  Map2D* load(double sx, double sy, double tx, double ty, const MapPanelOptions& options = MapPanelOptions()) {
    config.set("", "font", "Heebo Medium");
    config.set("", "PanelCount", "1");
    const char* keys[][2] = {{"FactoryIndex", "0"}, {"FactoryName", "2D-Map"}, {"Page", "0"}, {"Portrait", "0"}};
    for (const auto& key : keys) config.set("P0", key[0], key[1]);
    config.set("P0", "ViewPortSX", std::to_string(sx));
    config.set("P0", "ViewPortSY", std::to_string(sy));
    config.set("P0", "ViewPortTX", std::to_string(tx));
    config.set("P0", "ViewPortTY", std::to_string(ty));
    writeMapPanelOptions(config, "P0", options);
    if (!chart) chart = std::make_unique<ExtendedChart>(false, nullptr, 100000, chartServices);
    panels->setChart(chart.get());
    panels->loadFontSettingsFromIni(&config);
    panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
    const std::vector<PageLayout::Placement>& placements = panels->getLayout().getPlacements();
    if (placements.empty()) return nullptr;
    rect = placements.front().rect;
    return dynamic_cast<Map2D*>(placements.front().panel);
  }

  // The aircraft's position and heading, as the default sensor reports them from the next frame
  // step on (fly steps the hub); a negative heading takes the heading record away.
  void fly(ChartPosition position, double heading) {
    position_->longitude = position.longitude;
    position_->latitude = position.latitude;
    if (heading < 0) {
      sensor->records.erase(ISensorData::HEADING);
    } else {
      sensor->set(new Heading_Data(heading, 0));
    }
    hub->Update();
  }

  // The panels of the page, as the main loop draws them between the begin and end of a scene.
  void drawPanels() { panels->Render(); }
  // One frame on a driver without a window.
  void frame() {
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, false, irr::video::SColor(255, 0, 0, 0));
    drawPanels();
    driver->endScene();
  }

  irr::IrrlichtDevice* device;
  TempDir home;
  MapPaths paths;
  WidgetHarness ui;
  Context context;
  ElementRecordFactories records;
  // The map's renderers and factories: the sample records' factories and the airports' renderer.
  ChartElementKit kit;
  RingAirportRenderer ring;
  std::unique_ptr<EventReceiver> receiver;
  SensorHubServices services;
  std::unique_ptr<SensorManager> hub;
  ScriptedSensor* sensor = nullptr;
  Position_Data* position_ = nullptr;
  // The flight plan the maps draw, also the panel manager's; none while null.
  void setPlan(IProcedureManager* shown) {
    plan = shown;
    panels->setProcedureManager(shown);
  }

  IProcedureManager* plan = nullptr;
  // The flying profiles stored without asking, in order.
  std::vector<int> storedProfiles;
  // Those stored when the last reload of the layout applied the stored answers.
  std::vector<int> profilesBeforeReload;
  std::unique_ptr<PanelManager> panels;
  // The manager's details page, made by its first load.
  DetailsPanel* details = nullptr;
  // The navigation database, opened by the first load.
  ChartServices chartServices;
  std::unique_ptr<IChart> chart;
  Map2DFactory* factory = nullptr;
  IniFile config;
  irr::core::rect<int> rect;

 private:
  void writeAirports(const std::vector<Airport>& airports) {
    ChartDataSetWriter writer(home.file("ChartData/Airports"));
    for (const Airport& a : airports) {
      AirportElement record;
      record.ident = a.ident;
      record.name = a.ident;
      record.position = a.position;
      writer.add(&record);
    }
    writer.finish();
    ChartDataSetWriter::writeDescription(home.file("ChartData/Airports.sci"), "Vantrel", "Airports", 1, "Airports");
  }

  void makeSensors() {
    services.paths = &paths;
    hub = std::make_unique<SensorManager>(services);
    hub->addStandardDataFactories();
    std::vector<ISensorData::Type> types;
    for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
    auto* scripted = new ScriptedSensorFactory("All", types);
    hub->addSensorFactory(scripted);
    IniFile sensors;
    sensors.set("", "SensorCount", "2");
    sensors.set("S1", "FactoryIndex", "0");
    hub->setAllPossibleDefaults(&sensors, 1);
    hub->loadSensorSettingsFromIni(&sensors, false);
    sensor = scripted->created.front();
    position_ = sensor->set(new Position_Data(8.5, 50.0, 0));
    // At sea level: courses start where the aircraft is (the map draws as without an altitude).
    sensor->set(new Altitude_Data(0.0, 0));
    hub->Update();
  }
};

#endif
