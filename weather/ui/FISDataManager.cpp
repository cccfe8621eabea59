/*
 * Runs the weather screen and joins it to the store of reports. A search button gathers airports,
 * passes them to WeatherDataManager and shows a waiting text; update(), called once a frame, feeds
 * the uplink reader, steps the download and rebuilds the page when something has come of it. The
 * page is AML markup built from the cached records according to the ticked boxes. The widgets
 * exist only with an Irrlicht device and are rebuilt when the screen changes, while the data
 * stays, so methods that touch them first test window, view or layout.
 */
#include "FISDataManager.h"

#include "AMLGUIElement.h"
#include "AMLHelpers.h"
#include "CMBox.h"
#include "Context.h"
#include "GUI.h"
#include "IChart.h"
#include "IChartElement.h"
#include "IMainMenu.h"
#include "IPanelDisplay.h"
#include "IPanelMessages.h"
#include "IniFile.h"
#include "MetarTafSource.h"
#include "Skin.h"
#include "amlEscape.h"
#include "assetFiles.h"
#include "convertTo.h"
#include "guiUtilities.h"
#include "iniSection.h"
#include "redrawRequest.h"
#include "reportError.h"
#include "stringUtils.h"
#include "units.h"
#include "utf8.h"
#include "weatherMarkup.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <sstream>

using namespace irr;

const char* const FISDataManager::amlDefault =
    "The weather along your FlightPlan/Route or for designated airports can be viewed here.";
const char* const FISDataManager::amlWait = "Checking weather...";
const char* const FISDataManager::defaultAddress = "https://aviationweather.gov";

namespace {

constexpr double maxCorridorNauticalMiles = 100.0;

void showMessage(Context* context, const std::wstring& text) {
  new CMBox(context->getIrrlichtDevice(), text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_UPPERLEFT,
            gui::EGUIA_UPPERLEFT);
}

}  // namespace

MetarTafSource::Settings FISDataManager::sourceSettings(const IniFile& ini) {
  MetarTafSource::Settings settings;
  const auto& section = ini.getSection("Weather");
  settings.baseAddress = getFromIniSection(section, "address", std::string(FISDataManager::defaultAddress));
  settings.authorityFile = getFromIniSection(section, "authorityFile", std::string());
  settings.connectTimeoutMs = getFromIniSection(section, "connectTimeoutMs", 10000);
  settings.transferTimeoutMs = getFromIniSection(section, "transferTimeoutMs", 30000);
  return settings;
}

// In the body the bare name services means the parameter, which has already been moved from; the
// member has to be reached as this->services. The callbacks hold this, so the object must not move
// while data can call them.
FISDataManager::FISDataManager(Context* context, MetarTafSource::Settings source, WeatherScreenServices services)
    : context(context), services(std::move(services)) {
  WeatherDataManager::Services dataServices;
  dataServices.findAirport = [this](const std::string& name) { return findAirport(name); };
  // The map's station symbols change with the reports, whether or not anything else moves on the
  // screen: the loop is asked for a frame.
  dataServices.notifyPanels = [this](bool newKind) {
    if (this->services.weatherChanged) this->services.weatherChanged(newKind);
    requestRedraw();
  };
  dataServices.beforeRequest = [this] {
    if (this->context->getIrrlichtDevice()) showState(this->context->getIrrlichtDevice(), L"Please wait...");
  };
  data = std::make_unique<WeatherDataManager>(std::make_unique<MetarTafSource>(std::move(source)), dataServices);
  // The uplink reader and the renderer are both built on data, so data has to be created before
  // them.
  uplinkReader = std::make_unique<FISBTextReader>(*data);
  if (context->getIrrlichtDevice() && context->getDrawer()) {
    stationWeather =
        std::make_unique<WeatherRenderer>(context, data.get(), this->services.font, this->services.units);
  }
  initScreenRelated();
}

FISDataManager::~FISDataManager() {
  removeDialog();
}

// The chart is asked for at each use instead of being kept, so a replaced one is never used by
// mistake; callers must expect null.
IChart* FISDataManager::chart() const { return services.chart ? services.chart() : nullptr; }

// The chart's matches are only candidates: one counts when its own insertion name equals the
// stripped key exactly, letter case included. With no chart, or no equal name, the result is
// noElement.
int FISDataManager::findAirport(const std::string& name) const {
  IChart* source = chart();
  if (!source) return WeatherDataManager::noElement;
  const std::string key = stripSpaces(name);
  for (const int index : source->getMatchingChartElements(key, 10)) {
    IChartElement* element = source->getChartElement(index);
    if (element && element->getTrieInsertionName(0) == key) return index;
  }
  return WeatherDataManager::noElement;
}

void FISDataManager::update() {
  // Once a frame, after the sensor hub's step.
  uplinkReader->OnSensorUpdate(services.sensors ? services.sensors() : nullptr);
  const WeatherDataManager::Step step = data->update();
  if (step == WeatherDataManager::Step::Nothing) return;
  // The download thread only wakes the loop: on a still screen nothing else asks for the frame that
  // shows the answer.
  requestRedraw();
  // A failure does not end the step: the error is reported and the page is still rebuilt below.
  if (step == WeatherDataManager::Step::Failed) {
    reportError(context->getIrrlichtDevice(), convertUtf8ToWString(data->getLastError()));
  }
  // A search that waited for this answer is on its way now; its page comes with its own answer. A
  // failed request shows what the cache holds, so the waiting text never outlives the answer.
  if (view && !data->isRequestInProgress()) view->setCode(calcAML(), true);
}

// Requests and cached records are looked up by chart element index, and an index means something
// only within its chart, so data must hear of a change.
void FISDataManager::OnChartChanged() {
  data->OnChartChanged();
}

// Gives one element's METAR and TAF, both decoded, whatever boxes are ticked on the weather
// screen.
std::string FISDataManager::getWeatherAML(int elementIndex, const std::string& colourAttribute) {
  return calcAMLTranslation(data->getCachedFISData(elementIndex), true, true, false, colourAttribute);
}

// Builds the hidden full-screen window and its contents. It overwrites the widget pointers, so an
// earlier window has to be taken down with removeDialog first. Without a device nothing is built.
void FISDataManager::initScreenRelated() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  if (!device) return;
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  IniFile description;
  const char* file = context->portrait ? "media/GUI/weather_portrait.gui" : "media/GUI/weather.gui";
  readIniWithAssetSupport(device->getFileSystem(), context->getPath(file), description);
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  const s32 width = static_cast<s32>(size.Width);
  const s32 height = static_cast<s32>(size.Height);
  window = addFramelessWindow(environment, core::rect<s32>(0, 0, width, height), WindowDragging::FIXED);
  window->setVisible(false);
  layout = std::make_unique<GUI>(environment, &description, core::rect<s32>(10, 10, width - 20, height - 20), window,
                                 false);
  if (gui::IGUIElement* close = layout->getElement("close"); close && context->skin) {
    close->setID(context->skin->getButtonStyle("cancellation"));
  }
  // The view takes its rectangle from the layout, which must therefore exist already. Its parent
  // is window, so it goes when the window goes.
  view = new AMLGUIElement(context, 1.0f, 1.0f, false, 2, 4, 10, "", "", nullptr, window,
                           layout->getSpecialRectangle("htiRect"), -1, nullptr);
}

// The layout refers to widgets inside the window, so it is dropped first. The window belongs to
// the GUI environment and must be removed explicitly; view is its child and only needs its pointer
// cleared. A second call does no harm.
void FISDataManager::removeDialog() {
  layout.reset();
  if (window) window->remove();
  window = nullptr;
  view = nullptr;
}

// Positions are computed from the screen size at creation, so the widgets are built anew rather
// than resized. Requested airports and their reports live in data and survive.
void FISDataManager::OnScreenChanged() {
  removeDialog();
  initScreenRelated();
}

void FISDataManager::OnShowWeatherDialog() {
  if (!window) return;
  setDialogOpen(true);
  // The device needs no test here: a window is only ever made with one.
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(window);
}

// Needs an existing window. The main menu and the panel messages give way while the dialog is open
// and return when it closes; each is optional, both as a service and in what the service returns.
void FISDataManager::setDialogOpen(bool open) {
  window->setVisible(open);
  IPanelDisplay* display = services.display ? services.display() : nullptr;
  if (IMainMenu* menu = display ? display->getMainMenu() : nullptr) menu->setVisible(!open);
  IPanelMessages* messages = services.messages ? services.messages() : nullptr;
  if (messages) messages->setMessagesBlocked(open);
}

bool FISDataManager::isDialogVisible() const {
  return window && window->isVisible();
}

gui::IGUIElement* FISDataManager::getElement(const std::string& id) const {
  return layout ? layout->getElement(id) : nullptr;
}

std::string FISDataManager::getShownPage() const {
  return view ? view->getCode() : std::string();
}

// The id must name a check box, because the cast is not verified. A missing box counts as not
// ticked, so without "decode" calcAML shows raw reports.
bool FISDataManager::isTicked(const char* id) const {
  auto* box = static_cast<gui::IGUICheckBox*>(getElement(id));
  return box && box->isChecked();
}

void FISDataManager::processEvent(const SEvent& event) {
  if (!window || !window->isVisible() || event.EventType != EET_GUI_EVENT) return;
  // The layout is made and dropped together with the window, so a visible window means it is
  // there. It gets each GUI event, not just the button clicks handled below.
  layout->Update(event.GUIEvent);
  if (event.GUIEvent.EventType != gui::EGET_BUTTON_CLICKED) return;
  const gui::IGUIElement* caller = event.GUIEvent.Caller;
  if (caller == getElement("close")) setDialogOpen(false);
  if (caller == getElement("searchAirports")) searchAirports();
  if (caller == getElement("searchFlightplan")) searchRoute();
}

void FISDataManager::searchAirports() {
  gui::IGUIElement* edit = getElement("airportEdit");
  const std::string text = edit ? convertWStringToUtf8String(edit->getText()) : std::string();
  if (stripSpaces(text).empty()) {
    showMessage(context, L"Error: No airport identifier provided.");
    return;
  }
  showRequestOutcome(data->request(data->airportsNamedIn(text)));
}

void FISDataManager::searchRoute() {
  gui::IGUIElement* edit = getElement("corrEdit");
  double nauticalMiles = edit ? convertStringTo<double>(convertWStringToUtf8String(edit->getText())) : 0.0;
  // 250 typed becomes 100, and the field is rewritten to show it. edit cannot be null here, since
  // a missing field gives 0. The text "100" must follow maxCorridorNauticalMiles if that changes.
  if (nauticalMiles > maxCorridorNauticalMiles) {
    nauticalMiles = maxCorridorNauticalMiles;
    edit->setText(L"100");
  }
  // The corridor is passed in metres: 100 nautical miles are 185200 m.
  const std::list<int> airports =
      services.routeAirports ? services.routeAirports(nauticalMiles * units::METRES_PER_NAUTICAL_MILE) : std::list<int>();
  IChart* source = chart();
  std::list<WeatherDataManager::Requested> requested;
  for (const int index : airports) {
    // Indices the chart does not know are dropped. With no chart, no route service or no airport
    // along the route, the list stays empty and the message below appears.
    IChartElement* element = source ? source->getChartElement(index) : nullptr;
    if (element) requested.emplace_back(index, element->getTrieInsertionName(0));
  }
  if (requested.empty()) {
    showMessage(context, L"Error: No flightplan specified along airports.");
    return;
  }
  showRequestOutcome(data->request(requested));
}

void FISDataManager::showRequestOutcome(WeatherDataManager::Ask outcome) {
  switch (outcome) {
    case WeatherDataManager::Ask::Started: showText(amlWait); return;
    // A click while a search runs (a second one on the waiting page too) asks for nothing: the
    // page keeps waiting for the answer to the first.
    case WeatherDataManager::Ask::Busy:
      showMessage(context, L"Weather receiving already in progress. Please wait...");
      return;
    case WeatherDataManager::Ask::NothingRequested: showText(amlDefault); return;
    // The page is built at once from the cached records, just as update() does after an answer.
    case WeatherDataManager::Ask::NothingToAsk:
      if (view) view->setCode(calcAML(), true);
      return;
    case WeatherDataManager::Ask::Failed:
      reportError(context->getIrrlichtDevice(), convertUtf8ToWString(data->getLastError()));
      return;
  }
}

void FISDataManager::showText(const std::string& text) {
  if (view) setAMLText(view, text);
}

// Needs a device; callers make sure of it by testing view, which exists only with one.
std::string FISDataManager::calcAML() {
  std::stringstream page;
  addAMLStart(page);
  gui::IGUISkin* skin = context->getIrrlichtDevice()->getGUIEnvironment()->getSkin();
  const std::string colour = skin ? getColorAttr(skin->getColor(gui::EGDC_HIGH_LIGHT)) : std::string();
  const bool metar = isTicked("metar");
  const bool taf = isTicked("taf");
  const bool raw = !isTicked("decode");
  bool anyLabel = false;
  IChart* source = chart();
  for (const auto& [index, identifier] : data->getRequested()) {
    const CachedFISData* record = data->getCachedFISData(index);
    // An airport with nothing to translate is left out, label included; if that holds for all of
    // them, the page says that no data was found.
    if (!record || !record->isAnyTranslatable()) continue;
    IChartElement* element = source ? source->getChartElement(index) : nullptr;
    // If the chart no longer has the element, the identifier kept with the request serves as
    // label.
    const std::string label = element ? element->getIndicatedLabel(true, services.units) : identifier;
    std::list<std::string> lines;
    parseSeparatedString(lines, label, "\n", false);
    // colour follows "<text" directly, so it must be empty or bring its own leading blank. The
    // label is plain text and goes through amlText; the reports below are markup already and are
    // written as they are.
    for (const std::string& line : lines) page << "<text" << colour << ">" << amlText(line) << "</text>";
    anyLabel = true;
    const std::string reports = calcAMLTranslation(record, metar, taf, raw, colour);
    // The dash marks an airport that has reports, but none of the ticked kinds, such as a METAR
    // alone when only "taf" is ticked.
    page << (reports.empty() ? "<text>-</text>" : reports) << "<empty space=\"0.1\" />";
  }
  if (!anyLabel) page << "<text>No data found.</text>";
  page << "<text>The displayed data depends on external sources and may be incomplete or out of date.</text>";
  addAMLEnd(page);
  return page.str();
}
