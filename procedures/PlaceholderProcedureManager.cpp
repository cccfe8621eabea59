/*
 * Keeps at most one procedure as the whole plan and reports the null procedure when there is none.
 * New procedures arrive as a factory's offer through newProcedure or as a direct-to through
 * setDirectTo, and both end in replacePlan, which swaps the active one and builds its course.
 * Update feeds it the sensor values and builds a course that is still empty once the aircraft's
 * state allows it.
 */
#include "PlaceholderProcedureManager.h"

#include "DirectProcedure.h"
#include "IChartElementSource.h"
#include "IChartElement.h"
#include "IProcedureFactory.h"
#include "aircraftState.h"
#include "utf8.h"

namespace {

const std::wstring ELEMENT_GONE = L"No direct-to: the destination is not in the chart data.";
const std::wstring FIX_GONE = L"No procedure: its fix is not in the chart data.";

}  // namespace

// nullFactory creates nullProcedure, so it has to stay declared before it; the reverse order of
// destruction also lets the procedures go before their factories.
PlaceholderProcedureManager::PlaceholderProcedureManager(ProcedureManagerServices services)
    : services(std::move(services)), nullProcedure(nullFactory.Create()) {}

PlaceholderProcedureManager::~PlaceholderProcedureManager() = default;

void PlaceholderProcedureManager::addProcedureFactory(std::unique_ptr<IProcedureFactory> factory) {
  if (!factory) return;
  // The raw pointer stays good while the vector grows, since only the unique_ptr moves and not the
  // factory.
  if (factory->getType() == IProcedure::DIRECT) directFactory = factory.get();
  factories.push_back(std::move(factory));
}

void PlaceholderProcedureManager::OnScreenChanged() {
  for (const auto& factory : factories) factory->OnScreenChanged();
}

IProcedure* PlaceholderProcedureManager::getCurrentProcedure() { return active ? active.get() : nullProcedure.get(); }

std::vector<IProcedure*> PlaceholderProcedureManager::getRemainingProcedures() {
  if (!active) return {};
  return {active.get()};
}

void PlaceholderProcedureManager::Update(bool) {
  if (!active) return;
  const AircraftState state = readAircraftState(services.sensors);
  if (active->getCourse().empty() && state.canStartCourse()) calculateCourseList();
  active->updatePosRelated(state.position, state.altitude, state.groundSpeed, state.heading);
  // The one procedure is the plan's last: it stays active when it is finished.
  active->shallSwitchToNextProc();
}

bool PlaceholderProcedureManager::isDirectToPossible(IChartElement* element) {
  return directFactory && directFactory->areProceduresPossible(element);
}

bool PlaceholderProcedureManager::areProceduresPossible(IChartElement* element) {
  // The own position (no element) is not a place the procedure buttons are shown for.
  if (!element) return false;
  for (const auto& factory : factories) {
    if (factory->areProceduresPossible(element)) return true;
  }
  return false;
}

void PlaceholderProcedureManager::newProcedure(IChartElement* element, int index, bool) {
  std::vector<IndicatedProcedure> offers;
  std::vector<std::wstring> names;
  for (const auto& factory : factories) {
    for (IndicatedProcedure& offer : factory->getPossibleProcedures(element, index)) {
      // The name is read before the offer is moved away. Both lists grow together, so a position
      // in names is also the position in offers.
      names.push_back(convertUtf8ToWString(offer.name));
      offers.push_back(std::move(offer));
    }
  }
  if (offers.empty()) return;
  // A single offer is taken without asking; several offers without a chooser give -1, which is no
  // choice.
  const int chosen = offers.size() == 1 ? 0 : services.chooseOffer ? services.chooseOffer(names) : -1;
  if (chosen < 0 || chosen >= static_cast<int>(offers.size())) return;
  IndicatedProcedure& offer = offers[static_cast<size_t>(chosen)];
  IProcedureFactory* factory = offer.factory;
  // Create makes what the last setup chose, so setup must run first, on the same factory.
  if (!factory || factory->setup(offer, element) == IProcedureFactory::NO_PROCEDURE) return;
  replacePlan(factory->Create(), factory == directFactory ? ELEMENT_GONE : FIX_GONE);
}

void PlaceholderProcedureManager::setDirectTo(const ProcedureLocation& location) {
  if (!location.isChartElement()) {
    replacePlan(std::make_unique<DirectProcedure>(location.position, directFactory), L"");
    return;
  }
  replacePlan(DirectProcedure::toElement(chart(), location.index, directFactory), ELEMENT_GONE);
}

void PlaceholderProcedureManager::replacePlan(std::unique_ptr<IProcedure> procedure, const std::wstring& refusal) {
  if (!procedure) {
    if (services.tellPilot) services.tellPilot(refusal);
    return;
  }
  // The former procedure is destroyed here, and pointers to it from getCurrentProcedure end with
  // it. A refusal above leaves the plan untouched.
  active = std::move(procedure);
  calculateCourseList();
}

void PlaceholderProcedureManager::deleteProcedure(IProcedure* procedure) {
  if (!isProcedureInFPL(procedure)) return;
  // The plan is emptied before the call, so listeners already find the null procedure.
  active.reset();
  if (services.planChanged) services.planChanged();
}

void PlaceholderProcedureManager::calculateCourseList() {
  // Without the aircraft's position and altitude the course stays as it is.
  const AircraftState state = readAircraftState(services.sensors);
  if (active && state.canStartCourse()) active->calculateCourseList(state.position, state.altitude, state.heading);
  if (services.planChanged) services.planChanged();
}
