/*
 * Turns typed text or a button press into a list of destinations, the chosen destination into a
 * list of offered procedures, and a confirmed choice into a direct in the flight plan.
 * calculateDestination() fills the first list and goes on to calculateProcedures(), which fills
 * the second. Row n of a list box stands for entry n of destinations or offered, so box and vector
 * have to be refilled together. The elements are borrowed from the dialog: init() or resume()
 * binds them, rebind() moves the search to a new layout. Null elements are skipped, so smaller
 * search boxes can use the same code.
 */
#include "SearchBoxHandler.h"

#include "AirportElement.h"
#include "FlightData.h"
#include "IChart.h"
#include "ProcedureManager.h"
#include "destinationSearch.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "stringUtils.h"
#include "units.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIStaticText.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

using namespace irr;

namespace {

const wchar_t* const PROMPT = L"Location identifier/name";
const wchar_t* const NO_DISTANCE = L"Distance [NM]: n/A\nBearing [\u00b0]: n/A";
const wchar_t* const NO_ELEVATION = L"Error: No elevation available.";
const std::wstring RECENT_NOT_SAVED = L"The recent destinations could not be saved.";
// The id by which the text input prefers the swipe input for the edit box.
constexpr s32 SWIPE_INPUT_ID = -6;

std::wstring distanceAndBearing(const ChartPosition& from, const ChartPosition& to) {
  std::wostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  // The test below uses 0.05 miles, about 93 metres, the point from which one decimal reads 0.1.
  const double miles = calcDistance2(from, to) / units::METRES_PER_NAUTICAL_MILE;
  text << L"Distance [NM]: " << miles << L"\nBearing [\u00b0]: ";
  // Where the distance reads 0.0 the destination is here: a bearing to it would point nowhere.
  if (miles < 0.05) {
    text << L'-';
    return text.str();
  }
  // fmod keeps the sign, so -90 stays -90 and becomes 270 by the added turn. Rounding comes last:
  // 359.6 reads 360, while 0.3 reads 0.
  double bearing = std::fmod(calcBearing2(from, to), 360.0);
  if (bearing < 0) bearing += 360.0;
  text << static_cast<int>(std::floor(bearing + 0.5));
  return text.str();
}

// The rows, the chosen one and whether the list takes input.
void copyListBox(const gui::IGUIListBox* from, gui::IGUIListBox* to) {
  if (!from || !to) return;
  to->clear();
  for (u32 row = 0; row < from->getItemCount(); ++row) to->addItem(from->getListItem(row));
  // The choice is set after the rows, since clear() has dropped it and the row must exist; -1
  // carries over as no choice.
  to->setSelected(from->getSelected());
  to->setEnabled(from->isEnabled());
}

void copyElementState(const gui::IGUIElement* from, gui::IGUIElement* to) {
  if (!from || !to) return;
  to->setText(from->getText());
  to->setEnabled(from->isEnabled());
}

}  // namespace

SearchBoxHandler::SearchBoxHandler(SearchBoxServices services) : services(std::move(services)) {
  // The parameter hides the member of the same name and has been moved from, so the path has to be
  // read through this->services.
  recent.load(this->services.recentPath);
}

// For a search box without a list of procedures; keepSelection has no effect then, as the
// remembered row is simply set to 0.
void SearchBoxHandler::init(IChartElement* element, int index, gui::IGUIEditBox* editBox, gui::IGUIListBox* results,
                            gui::IGUIButton* recentButton, gui::IGUIButton* nearest) {
  SearchBoxElements elements;
  elements.edit = editBox;
  elements.destinations = results;
  elements.recent = recentButton;
  elements.nearest = nearest;
  init(element, index, elements, true);
}

// Brings the elements and both vectors to a known start, settles which destination to open on, and
// then fills the lists from it.
void SearchBoxHandler::init(IChartElement* element, int index, const SearchBoxElements& elements, bool keepSelection) {
  ui = elements;
  destinations.clear();
  offered.clear();
  if (ui.destinations) {
    ui.destinations->clear();
    ui.destinations->setEnabled(true);
  }
  if (ui.edit) {
    ui.edit->setText(PROMPT);
    ui.edit->setEnabled(true);
    ui.edit->setID(SWIPE_INPUT_ID);
  }
  if (ui.position) ui.position->setChecked(false);
  setDestinationControlsEnabled(true);
  setDistanceText(NO_DISTANCE);
  // currentTarget() sets element through its reference. Where element is still null below, the
  // plan has no chart element as its target either, and index is NO_ELEMENT.
  if (!element) index = currentTarget(element);
  initialElement = element;
  initialIndex = element ? index : NO_ELEMENT;
  if (!element) {
    rememberedRow = 0;
    rememberedDestination = NO_ELEMENT;
  } else {
    // The row chosen before stays chosen for the same destination; another one starts on the last.
    if (!ui.procedures) rememberedRow = 0;
    else if (index != rememberedDestination && !keepSelection) rememberedRow = -1;
    // Set in both cases, so with keepSelection a row remembered for another destination carries
    // over: row 2 is chosen again if at least three procedures are offered here. A row of -1 fails
    // the test in selectRememberedRow(), which then takes the last.
    rememberedDestination = index;
    if (ui.edit && element->getTrieInsertionNameCount() > 0)
      ui.edit->setText(convertUtf8ToWString(element->getTrieInsertionName(0)).c_str());
  }
  if (ui.procedures) ui.procedures->clear();
  if (ui.edit && services.focusTargetBox) services.focusTargetBox(ui.edit);
  // Passing the element makes it the only candidate, instead of searching for its name and perhaps
  // finding others.
  calculateDestination(element, index);
  // Needed although calculateDestination() ends with the same call, because that method returns
  // early without a name box, a destination list or text.
  calculateProcedures();
}

// The rows are chart indices and must match what the destination list already shows, in the same
// order, since the list is not filled here.
void SearchBoxHandler::resume(const SearchBoxElements& elements, std::vector<int> rows) {
  ui = elements;
  destinations = std::move(rows);
  offered.clear();
  initialElement = nullptr;
  initialIndex = NO_ELEMENT;
  rememberedRow = 0;
  rememberedDestination = NO_ELEMENT;
  if (ui.procedures) calculateProcedures();
}

// Reads the state from the elements bound so far and writes it to the new ones, so both sets must
// be alive and ui is replaced last. destinations and offered stay untouched: the copied rows keep
// their number and order, so the indices still fit.
void SearchBoxHandler::rebind(const SearchBoxElements& elements) {
  copyListBox(ui.destinations, elements.destinations);
  copyListBox(ui.procedures, elements.procedures);
  if (ui.position && elements.position) elements.position->setChecked(ui.position->isChecked());
  copyElementState(ui.distanceText, elements.distanceText);
  for (const auto& [from, to] : {std::pair<gui::IGUIElement*, gui::IGUIElement*>{ui.position, elements.position},
                                 {ui.recent, elements.recent},
                                 {ui.nearest, elements.nearest},
                                 {ui.direct, elements.direct},
                                 {ui.intermediate, elements.intermediate}}) {
    // Only the enabled state moves over. The texts stay those of the new layout, which were
    // wrapped for its own widths.
    if (from && to) to->setEnabled(from->isEnabled());
  }
  if (ui.edit && elements.edit) {
    copyElementState(ui.edit, elements.edit);
    // Keeps the id that init() gave the box for the swipe input.
    elements.edit->setID(ui.edit->getID());
  }
  ui = elements;
}

int SearchBoxHandler::currentTarget(IChartElement*& element) {
  element = nullptr;
  ProcedureManager* plan = procedures();
  IChart* source = chart();
  if (!plan || !source) return NO_ELEMENT;
  IProcedure* current = plan->getCurrentProcedure();
  // The null procedure is a real object known by its address, so it is sorted out before the
  // location is asked for. A procedure located by anything but a chart element gives no target.
  if (current == plan->getNullProcedure() || current->getLocationType() != IProcedure::CHART_ELEMENT_LOCATION)
    return NO_ELEMENT;
  element = source->getChartElement(current->getLocationChartIndex());
  return element ? current->getLocationChartIndex() : NO_ELEMENT;
}

void SearchBoxHandler::setDistanceText(const std::wstring& text) {
  if (ui.distanceText) ui.distanceText->setText(text.c_str());
}

void SearchBoxHandler::setDestinationControlsEnabled(bool enabled) {
  // Direct and Intermediate need a chosen chart element, so all four are switched off while the
  // own position is checked.
  for (gui::IGUIElement* control : std::initializer_list<gui::IGUIElement*>{ui.edit, ui.destinations, ui.direct,
                                                                             ui.intermediate}) {
    if (control) control->setEnabled(enabled);
  }
}

ChartPosition SearchBoxHandler::ownPosition() const {
  const FlightData* flight = services.flight ? services.flight() : nullptr;
  const Position_Data* fix = flight ? flight->position() : nullptr;
  // Longitude comes first. Without a fix the result is (0, 0), and distances are reckoned from
  // there.
  return fix ? ChartPosition{fix->longitude, fix->latitude} : ChartPosition{0, 0};
}

bool SearchBoxHandler::positionChecked() const { return ui.position && ui.position->isChecked(); }

void SearchBoxHandler::calculateDestination(IChartElement* element, int index) {
  if (!ui.edit || !ui.destinations) return;
  const std::string text = convertStringToUpper(convertWStringToUtf8String(ui.edit->getText()));
  // An emptied name box leaves both lists as they were.
  if (text.empty()) return;
  IChart* source = chart();
  std::vector<int> candidates;
  // The text is in upper case by now, so the two button words match only if their constants are
  // too. With one of them in the box, the search runs even when an element is given.
  if (element && text != NEAREST_TEXT && text != RECENT_TEXT)
    candidates.push_back(index);
  else
    candidates = findDestinations(source, text, ownPosition(), recent);
  ui.destinations->clear();
  destinations.clear();
  if (ui.procedures) ui.procedures->clear();
  offered.clear();
  for (int candidate : candidates) {
    IChartElement* found = source ? source->getChartElement(candidate) : nullptr;
    // Skipped in the box and in the vector alike. If the candidates are 7, 12 and 30 and the chart
    // has no 12, rows 0 and 1 stand for 7 and 30.
    if (!found) continue;
    destinations.push_back(candidate);
    const u32 row = ui.destinations->addItem(convertUtf8ToWString(found->getIndicatedLabel(true, services.units)).c_str());
    if (element && candidate == index) ui.destinations->setSelected(static_cast<s32>(row));
  }
  if (!destinations.empty() && ui.destinations->getSelected() < 0) ui.destinations->setSelected(0);
  calculateProcedures();
}

// Returns false when no procedures may be offered. It uses the procedure list unchecked, which
// calculateProcedures() has tested before the call.
bool SearchBoxHandler::describeDestination(IChartElement* element) {
  auto* airport = dynamic_cast<AirportElement*>(element);
  if (airport && airport->elevation == AirportElement::UNKNOWN_ELEVATION) {
    // Not the read-out of the destination chosen before.
    setDistanceText(NO_DISTANCE);
    // This row has no entry in offered, so choosing it gives no selected procedure, no preview and
    // no set-up.
    ui.procedures->addItem(NO_ELEVATION);
    return false;
  }
  setDistanceText(distanceAndBearing(ownPosition(), element->getPosition()));
  return true;
}

void SearchBoxHandler::calculateProcedures() {
  ProcedureManager* plan = procedures();
  // Without a procedure list or a plan the method ends before the distance text is touched.
  if (!ui.procedures || !plan) return;
  offered.clear();
  ui.procedures->clear();
  IChartElement* element = nullptr;
  int index = 0;
  // For the own position the element stays null and the index 0, and that pair goes to
  // offeredProcedures().
  if (positionChecked()) {
    setDistanceText(NO_DISTANCE);
  } else {
    index = getSelectedChartElement();
    element = chart() && index != NO_ELEMENT ? chart()->getChartElement(index) : nullptr;
    if (!element) {
      // Nothing found or chosen: not the read-out of the destination found before.
      setDistanceText(NO_DISTANCE);
      return;
    }
    if (!describeDestination(element)) return;
  }
  std::vector<IProcedureFactory*> factories;
  for (int i = 0; i < plan->getProcedureFactoryCount(); ++i) factories.push_back(plan->getProcedureFactory(i));
  offered = offeredProcedures(factories, element, index);
  for (const IndicatedProcedure& offer : offered) ui.procedures->addItem(convertUtf8ToWString(offer.name).c_str());
  selectRememberedRow();
}

void SearchBoxHandler::selectRememberedRow() {
  const int rows = static_cast<int>(offered.size());
  const int destination = getSelectedChartElement();
  if (rows > 0) {
    // With five offers and row 2 remembered, the same destination gets row 2 again and a different
    // one gets row 4, the last.
    const bool keep = rememberedRow >= 0 && rememberedRow < rows && destination == rememberedDestination;
    ui.procedures->setSelected(keep ? rememberedRow : rows - 1);
  }
  // Read back from the box, so with nothing offered -1 is remembered, and the next offers start on
  // their last row.
  rememberedRow = ui.procedures->getSelected();
  rememberedDestination = destination;
}

// Returns 1 only when a direct was added and 0 otherwise, also for events it has dealt with.
int SearchBoxHandler::handleEvent(const SEvent& event) {
  if (event.EventType != EET_GUI_EVENT) return 0;
  const gui::IGUIElement* caller = event.GUIEvent.Caller;
  switch (event.GUIEvent.EventType) {
    case gui::EGET_EDITBOX_CHANGED:
      if (ui.edit && caller == ui.edit) calculateDestination(nullptr, 0);
      return 0;
    case gui::EGET_EDITBOX_ENTER:
      // Enter acts like Intermediate, and only where the dialog has one of the two adding buttons.
      return ui.edit && caller == ui.edit && (ui.direct || ui.intermediate) ? addDirect(false) : 0;
    case gui::EGET_LISTBOX_CHANGED:
      if (ui.destinations && caller == ui.destinations) calculateProcedures();
      return 0;
    case gui::EGET_CHECKBOX_CHANGED:
      if (!ui.position || caller != ui.position) return 0;
      setDestinationControlsEnabled(!positionChecked());
      if (!positionChecked() && ui.edit && services.focusTargetBox) services.focusTargetBox(ui.edit);
      if (ui.procedures) ui.procedures->clear();
      calculateProcedures();
      return 0;
    case gui::EGET_BUTTON_CLICKED:
      break;
    default:
      return 0;
  }
  // A button the dialog lacks is null, so without the test of caller an event that has no caller
  // would pass for it.
  if ((caller == ui.recent || caller == ui.nearest) && caller && ui.edit) {
    ui.edit->setText(convertUtf8ToWString(caller == ui.recent ? RECENT_TEXT : NEAREST_TEXT).c_str());
    calculateDestination(nullptr, 0);
    return 0;
  }
  if (!ui.destinations || !caller) return 0;
  if (caller == ui.direct) return addDirect(true);
  if (caller == ui.intermediate) return addDirect(false);
  return 0;
}

int SearchBoxHandler::getSelectedChartElement() {
  const int row = ui.destinations ? ui.destinations->getSelected() : -1;
  return row >= 0 && row < static_cast<int>(destinations.size()) ? destinations[static_cast<size_t>(row)] : NO_ELEMENT;
}

// The pointer leads into offered and holds only until the next recalculation. It is null without a
// list or a choice, or when the row has no offer behind it.
IndicatedProcedure* SearchBoxHandler::getSelectedProcedure() {
  const int row = ui.procedures ? ui.procedures->getSelected() : -1;
  return row >= 0 && row < static_cast<int>(offered.size()) ? &offered[static_cast<size_t>(row)] : nullptr;
}

void SearchBoxHandler::renderPreview(core::rect<int> rectangle) {
  IndicatedProcedure* offer = positionChecked() ? nullptr : getSelectedProcedure();
  if (offer && offer->factory) offer->factory->renderPreview(offer, rectangle);
}

int SearchBoxHandler::addDirect(bool afterCurrent) {
  const int index = getSelectedChartElement();
  ProcedureManager* plan = procedures();
  IChartElement* element = chart() && index != NO_ELEMENT ? chart()->getChartElement(index) : nullptr;
  if (!plan || !element) return 0;
  // Success is judged by the count alone: if the plan has four procedures before and after the
  // call, the answer is 0 and the dialog stays open.
  const int before = plan->plan().getProcedureCount();
  const ProcedureLocation location{element->getPosition(), index};
  if (afterCurrent)
    plan->addDirectAfterCurrent(location);
  else
    plan->insertDirectShortest(location);
  return plan->plan().getProcedureCount() > before ? 1 : 0;
}

void SearchBoxHandler::finish() {
  const int chosen = getSelectedChartElement();
  if (chosen == NO_ELEMENT || !chart() || !chart()->getChartElement(chosen)) return;
  // The choice enters the list in memory first, so a failed write does not take it back; the pilot
  // is told that it was not saved.
  recent.choose(chosen);
  if (recent.save(services.recentPath)) return;
  diag("The recent destinations could not be written to %s\n", services.recentPath.c_str());
  if (services.tellPilot) services.tellPilot(RECENT_NOT_SAVED);
}

void SearchBoxHandler::deleteRecent() {
  recent.clear();
  // The file has to go as well, or the constructor would load the old destinations at the next
  // start. A file that does not exist is no error here, as the result is ignored.
  std::remove(services.recentPath.c_str());
}
