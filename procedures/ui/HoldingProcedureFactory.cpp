/*
 * Offers holdings, asks the pilot for course, leg and turns, and creates the procedure from the
 * answers. An offer carries a mark for the aircraft's own position; setup reads it, proposes start
 * values and runs the dialog, and an accepted dialog leaves its choices in the members. Create
 * then builds the holding from those members, so it belongs after a setup that was accepted. Saved
 * holdings take a separate path and are built from their file section without touching this state.
 */
#include "HoldingProcedureFactory.h"

#include "Context.h"
#include "HoldingProcedure.h"
#include "IChartElement.h"
#include "ProcedureDialogLoop.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "units.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

namespace {

constexpr double STANDARD_LEG_NM = 2.0;
// The turn rate whose diameter decides whether the aircraft is far enough for the direct course.
constexpr double DIAMETER_TURN_RATE = 3.0;
constexpr int REFUSAL_MESSAGE_MS = 4000;
const std::wstring NO_OWN_POSITION = L"No holding at the own position: the position is not known yet.";

}  // namespace

HoldingProcedureFactory::HoldingProcedureFactory(ProcedureFactoryServices services)
    : GeneralProcedureFactory(std::move(services)) {
  // The base constructor has already stored the services and measured the screen, and both are
  // needed to build this dialog.
  initScreenRelated();
}

// Destroying the dialog removes its window, so the GUI environment must still exist at this point.
HoldingProcedureFactory::~HoldingProcedureFactory() = default;

void HoldingProcedureFactory::initScreenRelated() {
  Context* context = services.context;
  if (!context || !context->getIrrlichtDevice()) return;
  dialog = std::make_unique<HoldingProcedureDialog>(context->getIrrlichtDevice()->getGUIEnvironment(), context->skin,
                                                    getScreenRect(), context->getRecommendedButtonHeight());
}

void HoldingProcedureFactory::OnScreenChanged() {
  // The base goes first because it measures the new screen, and the rectangle it stores is the one
  // this dialog is rebuilt with.
  GeneralProcedureFactory::OnScreenChanged();
  dialog.reset();
  initScreenRelated();
}

bool HoldingProcedureFactory::areProceduresPossible(IChartElement* element) {
  // No element means the aircraft's own position, which can be offered whether or not a position
  // is known; setup checks that later.
  if (!element) return true;
  const IChartElement::Type type = element->getType();
  return type == IChartElement::WAYPOINT || type == IChartElement::NDB || type == IChartElement::VOR;
}

std::list<IndicatedProcedure> HoldingProcedureFactory::getPossibleProcedures(IChartElement* element, int chartIndex) {
  if (!areProceduresPossible(element)) return {};
  return {IndicatedProcedure{chartIndex, "Holding", this, {{"cpos", element ? "0" : "1"}}}};
}

double HoldingProcedureFactory::minimumDistance() const {
  const double speed = getGeneralValues().targetGroundSpeed * units::METRES_PER_SECOND_PER_KNOT;
  // Turn radius is speed divided by turn rate in radians per second. At 120 kt, about 61.7 m/s,
  // and 3 degrees per second the radius is about 1179 m and the result about 2358 m. The turn rate
  // of the general values plays no part.
  return 2.0 * speed / (DIAMETER_TURN_RATE / DEGREES_PER_RADIAN);
}

void HoldingProcedureFactory::startValues(IChartElement* element) {
  // presentHeading leaves its argument alone when there is no heading, so the course then stays 0
  // instead of keeping the one from an earlier setup.
  course = 0.0;
  // ownPosition can still hold an older position when none is known now, so the flag has to be
  // tested before the distance.
  if (element && ownPositionKnown && calcDistance2(ownPosition, element->getPosition()) >= minimumDistance()) {
    course = calcBearing2(ownPosition, element->getPosition());
  } else {
    presentHeading(course);
  }
  legLength = STANDARD_LEG_NM;
  rightTurns = true;
  if (dialog) dialog->show(course, legLength, rightTurns);
}

int HoldingProcedureFactory::setup(IndicatedProcedure& offer, IChartElement* element) {
  // Asked again from within its own loop it is already running: no second loop over it.
  if (dialog && dialog->getWindow()->isVisible()) return NO_PROCEDURE;
  // The offer's mark outranks the element passed in; from here on a null element stands for the
  // own position.
  if (offer.parameters["cpos"] == "1") element = nullptr;
  // Has to come before startValues, whose distance limit depends on the planned ground speed set
  // here.
  setGeneralStandardValues();
  ownPositionKnown = presentPosition(ownPosition);
  // A holding at the own position needs the position now, not where a dialog last saw it.
  if (!element && !ownPositionKnown) {
    tellPilot(NO_OWN_POSITION);
    return NO_PROCEDURE;
  }
  startValues(element);
  if (!dialog) return NO_PROCEDURE;
  HoldingProcedureDialog* shown = dialog.get();
  ProcedureDialogLoop loop(services.context, services.pages, services.forms);
  return loop.run(
      shown->getWindow(), getScreenRect(), shown->getBackButton(),
      [&](const irr::SEvent::SGUIEvent& event) {
        if (event.EventType == irr::gui::EGET_CHECKBOX_CHANGED) shown->chooseTurns(event.Caller);
        if (event.EventType != irr::gui::EGET_BUTTON_CLICKED) return ProcedureDialogLoop::GO_ON;
        if (event.Caller == shown->getBackButton()) return static_cast<int>(NO_PROCEDURE);
        if (event.Caller == shown->getHelpButton()) loop.showHelp("Holdings.hti");
        const bool accepted = event.Caller == shown->getAddButton() || event.Caller == shown->getInsertButton();
        // The dialog's values are read only after Add Directly or Insert. An unusable leg length
        // keeps the dialog open with the pilot's text, so it can be corrected.
        if (!accepted || !takeDialogValues()) return ProcedureDialogLoop::GO_ON;
        atOwnPosition = element == nullptr;
        elementIndex = offer.chartIndex;
        return static_cast<int>(event.Caller == shown->getAddButton() ? ADD_AFTER_CURRENT : INSERT_SHORTEST);
      },
      NO_PROCEDURE);
}

bool HoldingProcedureFactory::takeDialogValues() {
  const double leg = dialog->typedLegLength();
  // Written as a negated range so that a value that is not a number is refused too, since every
  // comparison with it is false. The check precedes the assignments, so a refusal changes no
  // member.
  if (!(leg > 0.0 && leg <= HoldingProcedure::LONGEST_LEG_NM)) {
    tellPilot(L"The leg length lies above 0 and up to " +
              convertToWString<double>(HoldingProcedure::LONGEST_LEG_NM) + L" NM.");
    return false;
  }
  course = dialog->typedCourse();
  // An infinite or undefined course becomes 0 rather than causing a refusal.
  if (!std::isfinite(course)) course = 0.0;
  legLength = leg;
  rightTurns = dialog->rightTurnsChosen();
  return true;
}

std::unique_ptr<IProcedure> HoldingProcedureFactory::Create() {
  if (atOwnPosition) {
    // This is the position read when setup began, not the one at the moment of creation.
    auto holding = std::make_unique<HoldingProcedure>(ownPosition, course, legLength, rightTurns, this);
    holding->placeAtOwnPosition(ownPosition);
    return holding;
  }
  // The chart is fetched now, so the stored index is looked up in the database open at creation,
  // which may differ from the one open during setup.
  return HoldingProcedure::atElement(chart(), elementIndex, course, legLength, rightTurns, this);
}

std::unique_ptr<IProcedure> HoldingProcedureFactory::CreateFromIni(IChartElementSource* source, const IniFile& file,
                                                                   const std::string& section, unsigned index) {
  auto holding = std::make_unique<HoldingProcedure>(source, file, section, index, this);
  // The constructor reports failure through this text, and an empty one means success. A holding
  // with a problem is destroyed on return, after its reason has been logged.
  if (holding->getLoadProblem().empty()) return holding;
  diag("Saved holding %u of %s left out: %s\n", index, section.c_str(), holding->getLoadProblem().c_str());
  return nullptr;
}
