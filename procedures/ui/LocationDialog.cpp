/*
 * Runs the dialog that starts the position simulation at a searched element. open builds the
 * window or takes up the hidden one, run drives the event loop, and start checks the selection and
 * sets the sensor. The window and the elements struct change together: the search is bound to the
 * widgets named in elements, so a successful build has to be followed by init or rebind. Between
 * runs the window is hidden, the search unbound and the result indices kept in rows.
 */
#include "LocationDialog.h"

#include "BeautifulListBox.h"
#include "Context.h"
#include "IChart.h"
#include "PositionSimulationSensor.h"
#include "ProcedureLayoutWindow.h"
#include "SearchBoxHandler.h"
#include "UnitConverter.h"
#include "focusTargetBox.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

constexpr int LOCATION_CLOSED = 0;
constexpr int LOCATION_STARTED = 1;

std::wstring textOf(const gui::IGUIElement* element) { return element ? element->getText() : L""; }

}  // namespace

LocationDialog::LocationDialog(LocationDialogServices services)
    : services(std::move(services)), elements(std::make_unique<SearchBoxElements>()) {}

LocationDialog::~LocationDialog() = default;

core::rect<int> LocationDialog::area() const {
  const core::dimension2du size = services.context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  // Multiplies before dividing, as 7 / 8 alone is 0 in integers: a height of 1080 gives 945.
  return {0, 0, static_cast<int>(size.Width), static_cast<int>(size.Height * 7 / 8)};
}

bool LocationDialog::build() {
  Context* context = services.context;
  builtArea = area();
  builtPortrait = context->portrait;
  layout = std::make_unique<ProcedureLayoutWindow>(context, "simulation", builtArea);
  // Other methods use these elements without null checks, so a layout lacking one fails here and
  // the callers then drop the window.
  if (!layout->provides({"edest", "brecent", "eheading", "textaltitude", "ealtitude", "bstart", "bstop"})) return false;
  gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  auto* results =
      new BeautifulListBox(environment, 4, 4, 10, 5, 0, layout->getWindow(), layout->special("sdest"), -1, false);
  results->setItemHeight(context->getRecommendedButtonHeight());
  SearchBoxElements& bound = *elements;
  bound.edit = layout->get<gui::IGUIEditBox>("edest");
  bound.destinations = results;
  bound.recent = layout->get<gui::IGUIButton>("brecent");
  const units::UnitConverter* converter = services.units;
  const std::wstring unit = converter ? converter->getDefaultUnitLabel(units::ALTITUDE) : L"ft";
  layout->element("textaltitude")->setText((L"Altitude [" + unit + L"]:").c_str());
  layout->styleButton("bstop", "cancellation");
  layout->styleButton("bstart", "confirmation");
  return true;
}

ProcedureDialogLoop::Rebuilt LocationDialog::shown() const {
  return {layout->getWindow(), area(), layout->get<gui::IGUIButton>("bstop")};
}

bool LocationDialog::open() {
  if (!layout) {
    *elements = SearchBoxElements();
    if (!build()) {
      layout.reset();
      return false;
    }
    const SearchBoxElements& bound = *elements;
    services.search->init(nullptr, 0, bound.edit, bound.destinations, bound.recent, nullptr);
    return true;
  }
  // The search is bound to the hidden window first, because a rebuild goes on from that binding
  // with rebind.
  services.search->resume(*elements, rows);
  // Screen changes reach the dialog only while its loop runs, so one that came while it was hidden
  // is found by this comparison.
  if (builtArea == area() && builtPortrait == services.context->portrait) return true;
  return rebuild().window != nullptr;
}

// Returns true only for a started simulation. open stands last in the test so that a call during a
// run cannot rebind the search or rebuild the window in use.
bool LocationDialog::run(PositionSimulationSensor& sensor) {
  // Asked again while it runs (the calibration button through a panel), the open dialog stays alone.
  if (!services.context || !services.search || running || !open()) return false;
  running = true;
  IrrlichtDevice* device = services.context->getIrrlichtDevice();
  ProcedureDialogLoop loop(services.context, services.pages, nullptr);
  loop.showPanelsBehind();
  loop.focusOnOpening([this, device] { focusTargetBox(device, elements->edit); });
  const ProcedureDialogLoop::Rebuilt first = shown();
  const int answer = loop.run(
      first.window, first.screen, first.back,
      [this, &sensor](const SEvent::SGUIEvent& event) { return onGUIEvent(event, sensor); }, LOCATION_CLOSED,
      nullptr, [this](gui::IGUIElement*) { return rebuild(); });
  // Hidden (by the loop) with what it shows, for the next opening.
  rows = services.search->getDestinations();
  // The rows were read just before, while the search was still bound, for resume at the next
  // opening. After a failed rebuild this is the second unbind, so unbind has to bear repeating.
  services.search->unbind();
  running = false;
  return answer == LOCATION_STARTED;
}

// Serves both the loop, on a changed screen, and open. An empty result, with its null window,
// makes the loop close and open report failure.
ProcedureDialogLoop::Rebuilt LocationDialog::rebuild() {
  // The old window stays until what the pilot typed and chose in it has gone over to the new one.
  const std::unique_ptr<ProcedureLayoutWindow> old = std::move(layout);
  if (!build()) {
    // Unbound while the former window still lives in old; layout and elements are then cleared so
    // that the next opening starts with a fresh build.
    services.search->unbind();
    layout.reset();
    *elements = SearchBoxElements();
    return {};
  }
  services.search->rebind(*elements);
  // Only heading and altitude are copied by hand; the name box and the results are left to rebind.
  for (const char* id : {"eheading", "ealtitude"}) layout->element(id)->setText(textOf(old->element(id)).c_str());
  // Back to the name box as it was, its text not selected: the pilot goes on typing.
  services.context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(elements->edit);
  return shown();
}

gui::IGUIElement* LocationDialog::getElement(const char* id) const { return layout ? layout->element(id) : nullptr; }

int LocationDialog::onGUIEvent(const SEvent::SGUIEvent& event, PositionSimulationSensor& sensor) {
  SEvent whole;
  whole.EventType = EET_GUI_EVENT;
  whole.GUIEvent = event;
  // The search handles the event before the dialog does, so start sees a selection that this event
  // may have changed.
  services.search->processEvent(whole);
  const bool clicked = event.EventType == gui::EGET_BUTTON_CLICKED;
  if (clicked && event.Caller == layout->element("bstop")) return LOCATION_CLOSED;
  const bool entered = event.EventType == gui::EGET_EDITBOX_ENTER && event.Caller == elements->edit;
  if (entered || (clicked && event.Caller == layout->element("bstart"))) return start(sensor);
  return ProcedureDialogLoop::GO_ON;
}

int LocationDialog::start(PositionSimulationSensor& sensor) {
  IChart* chart = services.chart ? services.chart() : nullptr;
  const int index = services.search->getSelectedChartElement();
  IChartElement* element = chart && index != ISearchBoxHandler::NO_ELEMENT ? chart->getChartElement(index) : nullptr;
  if (!element) {
    if (services.showError) services.showError(NO_LOCATION);
    return ProcedureDialogLoop::GO_ON;
  }
  // Feet stand in when no converter is given, so a typed 1000 then means 304.8 metres.
  const double metresPerUnit = units::metresPer(units::lengthUnitOf(services.units, units::ALTITUDE, units::FEET));
  gui::IGUIElement* headingBox = layout->element("eheading");
  gui::IGUIElement* altitudeBox = layout->element("ealtitude");
  const SimulationValue heading = simulationHeadingValue(textOf(headingBox));
  const SimulationValue altitude = simulationAltitudeValue(textOf(altitudeBox), metresPerUnit);
  tellTaken(heading, altitude, metresPerUnit);
  // What the simulation took stays in the boxes for the next opening.
  if (heading.changed()) headingBox->setText(std::to_wstring(heading.taken).c_str());
  // Must precede setSimulation, whose altitude is converted from the text of this box: the held
  // value has to be in it by then.
  if (altitude.changed()) altitudeBox->setText(std::to_wstring(altitude.taken).c_str());
  sensor.setSimulation(element->getPosition(), static_cast<int>(heading.taken),
                       simulationAltitudeMetres(altitudeBox->getText(), metresPerUnit));
  services.search->finish();
  return LOCATION_STARTED;
}

// Both corrections go into one message on two lines; with neither, nothing is sent.
void LocationDialog::tellTaken(const SimulationValue& heading, const SimulationValue& altitude,
                               double metresPerUnit) const {
  std::wstring text;
  if (heading.changed())
    text = L"Heading " + std::to_wstring(heading.typed) + L"\u00b0 taken as " + std::to_wstring(heading.taken) + L"\u00b0.";
  if (altitude.changed()) {
    const std::wstring unit = L" " + (services.units ? services.units->getDefaultUnitLabel(units::ALTITUDE) : L"ft");
    const SimulationAltitudeRange range = simulationAltitudeRange(metresPerUnit);
    if (!text.empty()) text += L"\n";
    text += L"Altitude held to " + std::to_wstring(altitude.taken) + unit + L": the simulation flies from " +
            std::to_wstring(range.lowest) + L" to " + std::to_wstring(range.highest) + unit + L".";
  }
  if (!text.empty() && services.tellPilot) services.tellPilot(text);
}
