#ifndef VANTREL_FLIGHTPLANTARGETS_H
#define VANTREL_FLIGHTPLANTARGETS_H

#include "IProcedureTargets.h"

class FlightPlan;

// What the chart-element renderers ask of the flight plan: the target of the procedure flown, the
// targets of the rest of the plan and the next target of a kind, which the map draws even where it
// would leave such an element out (the destination airport with its runways' centre lines).
class FlightPlanTargets : public IProcedureTargets {
 public:
  explicit FlightPlanTargets(const FlightPlan& plan) : plan(plan) {}

  bool isProcedureTarget(int index) const override;
  bool isInFlightplan(int index) const override;
  // False for a type that is no chart element type.
  bool isNextInFlightplan(int type, int index) const override;

 private:
  const FlightPlan& plan;
};

#endif
