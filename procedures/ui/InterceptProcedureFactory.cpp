/*
 * Lets the pilot pick an airway segment or type a radial, and turns the answer into an intercept
 * procedure. setup resets the dialog, lists the airways ending at the offered element and loops
 * until a button yields accepted values. takeDialogValues leaves course, angle and direction in
 * fields that Create reads, so Create belongs after an accepted setup. airwayRows runs parallel to
 * the list box, row for row. Saved intercepts bypass the dialog and come in through CreateFromIni.
 */
#include "InterceptProcedureFactory.h"

#include "AirwayElement.h"
#include "Context.h"
#include "IChartElement.h"
#include "IChartElementSource.h"
#include "InterceptProcedure.h"
#include "ProcedureDialogLoop.h"
#include "airwaysAtElement.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

constexpr double STANDARD_INTERCEPT_ANGLE = 45.0;
// updateGuiVisibility shows and hides both groups without a null check, so an id added here must
// also go into the provides call in initScreenRelated.
const char* const AIRWAY_GROUP[] = {"tconnawy", "lbox", "cawyto", "cawyfrom", "tawyintoff", "eawyintoff"};
const char* const RADIAL_GROUP[] = {"tradial", "eradial", "cradto", "cradfrom", "tradintoff", "eradintoff"};

// The number at the front of the box's text; 0 when there is none.
double typedNumber(gui::IGUIElement* box) {
  const double value = convertWStringTo<double>(box->getText());
  // Infinity and NaN become 0 as well; NaN would otherwise pass the test for the smallest angle,
  // since every ordered comparison with it is false.
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace

InterceptProcedureFactory::InterceptProcedureFactory(ProcedureFactoryServices services)
    : GeneralProcedureFactory(std::move(services)) {
  initScreenRelated();
}

InterceptProcedureFactory::~InterceptProcedureFactory() = default;

void InterceptProcedureFactory::initScreenRelated() {
  Context* context = services.context;
  // Without a device dialog stays null while usable keeps its former value, which is why setup
  // tests both.
  if (!context || !context->getIrrlichtDevice()) return;
  dialog = std::make_unique<ProcedureLayoutWindow>(context, "intercept", getScreenRect());
  // The rest of the class uses these elements without null checks, so a layout lacking one leaves
  // usable false and setup declines to run.
  usable = dialog->provides({"cairway", "cradial", "tconnawy", "lbox", "cawyto", "cawyfrom", "tawyintoff",
                             "eawyintoff", "tradial", "eradial", "cradto", "cradfrom", "tradintoff", "eradintoff",
                             "back", "help", "next", "binsert"});
  if (!usable) return;
  dialog->styleButton("back", "cancellation");
  dialog->styleButton("next", "confirmation");
  dialog->styleButton("binsert", "confirmation");
  dialog->get<gui::IGUIListBox>("lbox")->setItemHeight(
      std::max(dialog->element("back")->getRelativePosition().getHeight(), context->getRecommendedButtonHeight()));
  // Defaults come first: the visibility is read from the tick of cairway that they set.
  setDefaults();
  updateGuiVisibility();
}

void InterceptProcedureFactory::OnScreenChanged() {
  GeneralProcedureFactory::OnScreenChanged();
  dialog.reset();
  initScreenRelated();
}

bool InterceptProcedureFactory::areProceduresPossible(IChartElement* element) {
  if (!element) return false;
  const IChartElement::Type type = element->getType();
  return type == IChartElement::WAYPOINT || type == IChartElement::NDB || type == IChartElement::VOR;
}

std::list<IndicatedProcedure> InterceptProcedureFactory::getPossibleProcedures(IChartElement* element,
                                                                               int chartIndex) {
  if (!areProceduresPossible(element)) return {};
  return {IndicatedProcedure{chartIndex, getName(), this, {}}};
}

bool InterceptProcedureFactory::ticked(const char* id) const {
  return dialog->get<gui::IGUICheckBox>(id)->isChecked();
}

void InterceptProcedureFactory::setDefaults() {
  index = 0;
  courseToElement = 0.0;
  interceptOffset = STANDARD_INTERCEPT_ANGLE;
  to = true;
  // Rows and list box are emptied together because listAirways only appends; otherwise a second
  // setup would still show the previous element's airways.
  airwayRows.clear();
  dialog->get<gui::IGUIListBox>("lbox")->clear();
  for (const char* id : {"cairway", "cawyto", "cradto"}) dialog->get<gui::IGUICheckBox>(id)->setChecked(true);
  for (const char* id : {"cradial", "cawyfrom", "cradfrom"}) dialog->get<gui::IGUICheckBox>(id)->setChecked(false);
  dialog->element("eawyintoff")->setText(L"45");
  dialog->element("eradial")->setText(L"0");
  dialog->element("eradintoff")->setText(L"45");
}

void InterceptProcedureFactory::updateGuiVisibility() {
  const bool airway = ticked("cairway");
  for (const char* id : AIRWAY_GROUP) dialog->element(id)->setVisible(airway);
  for (const char* id : RADIAL_GROUP) dialog->element(id)->setVisible(!airway);
}

// Makes two check boxes act like radio buttons. A click on the ticked box has already unticked it
// when the event arrives, and setting it again here keeps exactly one of the pair ticked.
bool InterceptProcedureFactory::choosePair(gui::IGUIElement* changed, const char* first, const char* second) {
  gui::IGUIElement* a = dialog->element(first);
  gui::IGUIElement* b = dialog->element(second);
  if (changed != a && changed != b) return false;
  static_cast<gui::IGUICheckBox*>(a)->setChecked(changed == a);
  static_cast<gui::IGUICheckBox*>(b)->setChecked(changed == b);
  return true;
}

void InterceptProcedureFactory::listAirways(int chartIndex) {
  reference = {0, 0};
  presentPosition(reference);
  IChartElementSource* source = chart();
  IChartElement* element = source ? source->getChartElement(chartIndex) : nullptr;
  if (element) reference = element->getPosition();
  // One row per label, in byte-wise order: a segment found twice, or a twin on the same course, is one.
  std::map<std::string, int> labelled;
  for (const int airwayIndex : findAirwaysEndingAt(source, reference)) {
    auto* airway = dynamic_cast<AirwayElement*>(source->getChartElement(airwayIndex));
    if (!airway) continue;
    const double course = element ? courseAwayFrom(*airway, reference) : -1.0;
    // Rounding decides what counts as the same row: courses of 89.6 and 90.2 both read 90, so
    // segments of one name merge and the one found last supplies the index. Byte order also puts
    // Course 120 before Course 90.
    const long shown = std::lround(course);
    labelled[airway->name + " (Course " + std::to_string(shown) + ")"] = airwayIndex;
  }
  gui::IGUIListBox* list = dialog->get<gui::IGUIListBox>("lbox");
  for (const auto& [label, airwayIndex] : labelled) {
    list->addItem(convertUtf8ToWString(label).c_str());
    airwayRows.push_back(airwayIndex);
  }
  if (!airwayRows.empty()) list->setSelected(0);
}

int InterceptProcedureFactory::setup(IndicatedProcedure& offer, IChartElement*) {
  // Asked again from within its own loop it is already running: no second loop over it.
  if (!dialog || !usable || dialog->getWindow()->isVisible()) return NO_PROCEDURE;
  setDefaults();
  setGeneralStandardValues();
  // Set after setDefaults, which zeroes it. The visibility is refreshed next because ticking a box
  // from code sends no event.
  index = offer.chartIndex;
  updateGuiVisibility();
  listAirways(offer.chartIndex);
  ProcedureLayoutWindow* shown = dialog.get();
  ProcedureDialogLoop loop(services.context, services.pages, services.forms);
  // No rebuild function is handed over, so a change of screen ends the loop with NO_PROCEDURE.
  return loop.run(
      shown->getWindow(), getScreenRect(), shown->get<gui::IGUIButton>("back"),
      [&](const SEvent::SGUIEvent& event) {
        if (event.EventType == gui::EGET_CHECKBOX_CHANGED) {
          if (choosePair(event.Caller, "cairway", "cradial")) updateGuiVisibility();
          choosePair(event.Caller, "cawyto", "cawyfrom");
          choosePair(event.Caller, "cradto", "cradfrom");
        }
        if (event.EventType != gui::EGET_BUTTON_CLICKED) return ProcedureDialogLoop::GO_ON;
        if (event.Caller == shown->element("back")) return static_cast<int>(NO_PROCEDURE);
        if (event.Caller == shown->element("help")) loop.showHelp("Intercept.hti");
        // Only next and binsert reach takeDialogValues, so its messages appear on those clicks
        // alone; refused values give GO_ON and the dialog stays open for correction.
        const bool add = event.Caller == shown->element("next");
        if ((!add && event.Caller != shown->element("binsert")) || !takeDialogValues()) {
          return ProcedureDialogLoop::GO_ON;
        }
        return static_cast<int>(add ? ADD_AFTER_CURRENT : INSERT_SHORTEST);
      },
      NO_PROCEDURE);
}

bool InterceptProcedureFactory::takeDialogValues() {
  if (ticked("cairway")) {
    const int row = dialog->get<gui::IGUIListBox>("lbox")->getSelected();
    // getSelected gives -1 without a selection, as with an empty list.
    if (row < 0 || row >= static_cast<int>(airwayRows.size())) {
      showMessageBox(L"You need to specify an airway.");
      return false;
    }
    IChartElementSource* source = chart();
    auto* airway = source ? dynamic_cast<AirwayElement*>(source->getChartElement(airwayRows[row])) : nullptr;
    if (!airway) {
      diag("Error: Airway not found.\n");
      return false;
    }
    courseToElement = courseTowards(*airway, reference);
    interceptOffset = typedNumber(dialog->element("eawyintoff"));
    to = ticked("cawyto");
  } else {
    // A radial leads away from the element, so its reverse is stored: radial 90 gives 270, and 270
    // gives 450, wrapped to 90. An empty box counts as radial 0 and gives 180.
    courseToElement = wrap360(typedNumber(dialog->element("eradial")) + 180.0);
    interceptOffset = typedNumber(dialog->element("eradintoff"));
    to = ticked("cradto");
  }
  // Exactly 25 passes and 24.9 is refused; an empty angle box reads as 0 and ends here too. The
  // fields are already overwritten at this point, so a false result leaves unaccepted values in
  // them.
  if (interceptOffset < SMALLEST_INTERCEPT_ANGLE) {
    showMessageBox(L"The interception course offset must be >= 25°.");
    return false;
  }
  return true;
}

std::unique_ptr<IProcedure> InterceptProcedureFactory::Create() {
  return InterceptProcedure::atElement(chart(), index, courseToElement, interceptOffset, to, this);
}

std::unique_ptr<IProcedure> InterceptProcedureFactory::CreateFromIni(IChartElementSource* source,
                                                                     const IniFile& file, const std::string& section,
                                                                     unsigned position) {
  auto intercept = std::make_unique<InterceptProcedure>(source, file, section, position, this);
  // The constructor reports a bad section through its load problem text, so that must be looked at
  // before the object is handed out.
  if (intercept->getLoadProblem().empty()) return intercept;
  diag("Saved intercept %u of %s left out: %s\n", position, section.c_str(), intercept->getLoadProblem().c_str());
  return nullptr;
}
