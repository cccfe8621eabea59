/*
 * Passes each question on to the flight plan, checking a type given as a plain number before it is
 * cast.
 */
#include "FlightPlanTargets.h"

#include "FlightPlan.h"

bool FlightPlanTargets::isProcedureTarget(int index) const { return plan.isProcedureTarget(index); }

bool FlightPlanTargets::isInFlightplan(int index) const { return plan.isInFlightplan(index); }

bool FlightPlanTargets::isNextInFlightplan(int type, int index) const {
  return IChartElement::isType(type) && plan.isNextInFlightplan(static_cast<IChartElement::Type>(type), index);
}
