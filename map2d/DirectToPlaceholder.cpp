/*
 * Keeps a flight plan that is either empty or a single direct-to course owned here. Requests for a
 * new course end in setTarget(), which builds a fresh one and then reports the change; a deletion
 * is reported likewise. Pointers handed out by the getters dangle after the next replacement or
 * deletion, so callers must fetch them again.
 */
#include "DirectToPlaceholder.h"

#include "DirectToProcedure.h"
#include "IChartElement.h"
#include "Position_Data.h"
#include "defaultRecord.h"

DirectToPlaceholder::DirectToPlaceholder(SensorManager* sensors, std::function<void()> changed)
    : sensors(sensors), changed(std::move(changed)) {}

DirectToPlaceholder::~DirectToPlaceholder() = default;

IProcedure* DirectToPlaceholder::getCurrentProcedure() { return target.get(); }

std::vector<IProcedure*> DirectToPlaceholder::getRemainingProcedures() {
  if (!target) return {};
  return {target.get()};
}

bool DirectToPlaceholder::isDirectToPossible(IChartElement* element) {
  if (!element) return false;
  const IChartElement::Type type = element->getType();
  return type == IChartElement::WAYPOINT || type == IChartElement::NDB || type == IChartElement::VOR ||
         type == IChartElement::AIRPORT;
}

void DirectToPlaceholder::newProcedure(IChartElement* element, int index, bool) {
  if (!element || index < 0) return;
  setTarget({element->getPosition(), index});
}

// Compares addresses only; the null test keeps an empty plan from matching a null procedure.
bool DirectToPlaceholder::isProcedureInFPL(IProcedure* procedure) { return procedure && procedure == target.get(); }

void DirectToPlaceholder::deleteProcedure(IProcedure* procedure) {
  if (!isProcedureInFPL(procedure)) return;
  target.reset();
  if (changed) changed();
}

void DirectToPlaceholder::setTarget(const ProcedureLocation& location) {
  // The course starts at the aircraft; without a position it is only the target.
  const auto* position = defaultRecord<Position_Data>(sensors, ISensorData::POSITION);
  const ChartPosition from = position ? ChartPosition{position->longitude, position->latitude} : location.position;
  // The old course is destroyed here, and changed runs afterwards so that its listeners already
  // find the new one.
  target = std::make_unique<DirectToProcedure>(location, from);
  if (changed) changed();
}
