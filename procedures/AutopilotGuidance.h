#ifndef VANTREL_AUTOPILOTGUIDANCE_H
#define VANTREL_AUTOPILOTGUIDANCE_H

#include "IAutopilotGuidance.h"

#include <functional>

class FlightPlan;
class ITerrainManager;
namespace units {
class UnitConverter;
}

// The guidance the autopilot output of the sensors steers by: the flight plan's current procedure
// as its last position update left it, and the elevation below the aircraft that the terrain
// manager of the open chart determined. Main thread only.
class AutopilotGuidance : public IAutopilotGuidance {
 public:
  // terrain: the terrain manager of the chart of the moment (null while there is none); units name
  // the target as the panels do.
  AutopilotGuidance(const FlightPlan& plan, units::UnitConverter* units, std::function<ITerrainManager*()> terrain)
      : plan(plan), units(units), terrain(std::move(terrain)) {}

  // False with an empty plan and until the current procedure's first position update (or after a
  // frame without a position): the procedure gives no bearing then.
  bool getSteering(SteeringState& steering) override;
  std::string getTargetName() override;
  bool getTerrainElevation(double& metres) override;

 private:
  const FlightPlan& plan;
  units::UnitConverter* units;
  std::function<ITerrainManager*()> terrain;
};

#endif
