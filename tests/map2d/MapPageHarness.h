#ifndef VANTREL_TEST_MAPPAGEHARNESS_H
#define VANTREL_TEST_MAPPAGEHARNESS_H

// The map as a panel of the panel manager's page, for what the map does with its page: the details
// page, the flying profiles stored, the page's shared render targets, messages, the lock against
// accidental changes, the stored layout and the settings form. It adds the panel manager with the
// map's factory, and the event receiver the manager works with.

#include "DetailsPanel.h"
#include "EventReceiver.h"
#include "Map2DFactory.h"
#include "MapHarness.h"
#include "PanelManager.h"

#include <memory>
#include <string>
#include <vector>

class MapPageHarness : public MapHarness {
 public:
  MapPageHarness(irr::IrrlichtDevice* device, const std::vector<Airport>& airports,
                 Map2DConstruction construction = {}, IChartElementRenderer* airportRenderer = nullptr,
                 const std::string& chartData = "", ITerrainManagerFactory* terrain = nullptr)
      : MapHarness(device, airports, std::move(construction), airportRenderer, chartData, terrain) {
    receiver = std::make_unique<EventReceiver>(&context, 200);
    context.eventReceiver = receiver.get();
    context.eventHub = receiver.get();
    PanelManagerServices panelServices;
    panelServices.panels.renderers = kit.renderers;
    panelServices.setProfilePreference = [this](Context*, int profile) { storedProfiles.push_back(profile); };
    panelServices.makeDetailsPanel = [this](Context* c, const PanelServices* used, std::function<IChart*()> shown) {
      ownedDetails = std::make_unique<DetailsPanel>(c, used, std::move(shown), true);
      return details = ownedDetails.get();
    };
    panelServices.dropDetailsPanel = [this] { ownedDetails.reset(); };
    panelServices.startPreferenceDialog = [this](Context*, bool, bool reload) {
      if (reload) profilesBeforeReload = storedProfiles;
    };
    panels = std::make_unique<PanelManager>(&context, panelServices);
    this->construction.pages = panels.get();
    this->construction.events = &panels->getBroadcast();
    this->construction.display = &panels->getBroadcast();
    this->construction.messages = &panels->getMessageArea();
    this->construction.shared = &panels->getSharedSettings();
    this->construction.renderTargets = &panels->getRenderTargets();
    this->construction.configuration = &panels->getLayoutStore();
    this->construction.forms = &panels->getForms();
    factory = new Map2DFactory(&context, this->construction);
    panels->addPanelFactory(factory);
  }
  ~MapPageHarness() override {
    panels->unload();
    // The chart's terrain still tells the manager while it goes.
    chart.reset();
    panels.reset();
    context.eventReceiver = nullptr;
    context.eventHub = nullptr;
    receiver.reset();
  }

  // Loads one map panel over the rectangle (fractions of the page area) with the options (the
  // section's keys); the map.
  Map2D* load(double sx, double sy, double tx, double ty, const MapPanelOptions& options = MapPanelOptions()) override {
    config.set("", "font", "Heebo Medium");
    config.set("", "PanelCount", "1");
    const char* keys[][2] = {{"FactoryIndex", "0"}, {"FactoryName", "2D-Map"}, {"Page", "0"}, {"Portrait", "0"}};
    for (const auto& key : keys) config.set("P0", key[0], key[1]);
    config.set("P0", "ViewPortSX", std::to_string(sx));
    config.set("P0", "ViewPortSY", std::to_string(sy));
    config.set("P0", "ViewPortTX", std::to_string(tx));
    config.set("P0", "ViewPortTY", std::to_string(ty));
    writeMapPanelOptions(config, "P0", options);
    openChart();
    panels->setChart(chart.get());
    panels->loadFontSettingsFromIni(&config);
    panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
    const std::vector<PageLayout::Placement>& placements = panels->getLayout().getPlacements();
    if (placements.empty()) return nullptr;
    rect = placements.front().rect;
    return dynamic_cast<Map2D*>(placements.front().panel);
  }

  // The panels of the page, as the main loop draws them.
  void drawPanels() override { panels->Render(); }
  // The flight plan the maps draw, also the panel manager's.
  void setPlan(IProcedureManager* shown) override {
    MapHarness::setPlan(shown);
    panels->setProcedureManager(shown);
  }

  std::unique_ptr<EventReceiver> receiver;
  // The flying profiles stored without asking, in order.
  std::vector<int> storedProfiles;
  // Those stored when the last reload of the layout applied the stored answers.
  std::vector<int> profilesBeforeReload;
  // The manager's details page, made by its first load and dropped by its unload.
  std::unique_ptr<DetailsPanel> ownedDetails;
  std::unique_ptr<PanelManager> panels;
  DetailsPanel* details = nullptr;
  Map2DFactory* factory = nullptr;
  IniFile config;
};

#endif
