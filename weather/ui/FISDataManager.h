#ifndef VANTREL_FISDATAMANAGER_H
#define VANTREL_FISDATAMANAGER_H

#include "FISBTextReader.h"
#include "IFISDataManager.h"
#include "MetarTafSource.h"
#include "WeatherDataManager.h"
#include "WeatherLayers.h"
#include "WeatherRenderer.h"
#include "WeatherScreenServices.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

class AMLGUIElement;
class Context;
class GUI;
class IChart;
class IStationWeather;
class IniFile;
namespace irr {
namespace gui {
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The weather in the program: the weather data manager with the internet source, the
// weather dialog in which a pilot asks for named airports or those along the route and reads their
// reports, and the markup of an airport's reports for the details panel. Main thread only.
class FISDataManager : public IFISDataManager {
 public:
  static const char* const amlDefault;
  static const char* const amlWait;
  // The service the settings name when they name none.
  static const char* const defaultAddress;


  // The internet source's settings: section "Weather", keys address (scheme, host and port of the
  // METAR/TAF service), authorityFile (empty: the system's certificate store), connectTimeoutMs and
  // transferTimeoutMs.
  static MetarTafSource::Settings sourceSettings(const IniFile& ini);

  FISDataManager(Context* context, MetarTafSource::Settings source, WeatherScreenServices services);
  ~FISDataManager() override;

  void update() override;
  void OnChartChanged() override;
  void OnScreenChanged() override;
  void processEvent(const irr::SEvent& event) override;
  std::string getWeatherAML(int elementIndex, const std::string& colourAttribute) override;

  // The main menu's entry: shows the dialog.
  void OnShowWeatherDialog();
  bool isDialogVisible() const;
  WeatherDataManager& getData() { return *data; }
  // The map's station symbols for the airport renderer; null without a screen to draw on.
  IStationWeather* getStationWeather() { return stationWeather.get(); }
  // Where received text products go (the radio's uplink reader).
  IWeatherTextIntake* getTextIntake() { return data.get(); }
  // The weather layers over the map with their renderers; no kind registers one.
  WeatherLayers& getWeatherLayers() { return layers; }
  // The page the dialog shows, built from the requested airports and the cache.
  std::string calcAML();
  // For tests: the element of a layout id.
  irr::gui::IGUIElement* getElement(const std::string& id) const;
  // For tests: the markup the dialog shows; empty without a dialog.
  std::string getShownPage() const;

 private:
  void initScreenRelated();
  void removeDialog();
  // Shows or hides the window with the menu bar and the panel manager's messages the other way.
  void setDialogOpen(bool open);
  void searchAirports();
  void searchRoute();
  void showRequestOutcome(WeatherDataManager::Ask outcome);
  void showText(const std::string& text);
  bool isTicked(const char* id) const;
  IChart* chart() const;
  int findAirport(const std::string& name) const;

  Context* context;
  WeatherScreenServices services;
  std::unique_ptr<WeatherDataManager> data;
  // The text products of the uplinks a UAT receiver delivers.
  std::unique_ptr<FISBTextReader> uplinkReader;
  std::unique_ptr<WeatherRenderer> stationWeather;
  WeatherLayers layers;
  std::unique_ptr<GUI> layout;
  irr::gui::IGUIWindow* window = nullptr;
  AMLGUIElement* view = nullptr;
};

#endif
