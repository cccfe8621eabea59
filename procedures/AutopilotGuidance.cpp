/*
 * Hands out what the plan's current procedure worked out at its last position update, together
 * with the target's name and the terrain elevation. Apart from wrapping two courses it computes no
 * steering, so the values are as fresh as that update. A false return leaves the caller's output
 * argument untouched.
 */
#include "AutopilotGuidance.h"

#include "FlightPlan.h"
#include "ITerrainManager.h"
#include "mathUtils.h"

#include <cmath>

bool AutopilotGuidance::getSteering(SteeringState& steering) {
  if (plan.isEmpty()) return false;
  const IProcedure& procedure = *plan.getCurrentProcedure();
  const ProcedureGuidance& guidance = procedure.getGuidance();
  // A negative bearing marks guidance without a usable position; 0.0 passes as a bearing.
  if (guidance.bearing < 0.0) return false;
  steering.crossTrackNM = guidance.crossTrackDistance;
  steering.steerRight = guidance.steerRight;
  steering.bearingToSteeringPoint = guidance.bearing;
  steering.routeCourse = wrap360(guidance.closestBearing);
  steering.legCourse = wrap360(guidance.aimCourse);
  steering.steeringPoint = guidance.aimPosition;
  steering.steeringAltitudeFt = guidance.aimAltitude;
  steering.verticalDeviationFt = guidance.altitudeDeviation;
  steering.targetGroundSpeedKnots = procedure.getSettings().targetGroundSpeed;
  return true;
}

std::string AutopilotGuidance::getTargetName() { return plan.getCurrentProcedureTargetName(units); }

bool AutopilotGuidance::getTerrainElevation(double& metres) {
  // The manager is asked for anew on each call and not kept, since the chart can change in
  // between.
  ITerrainManager* manager = terrain ? terrain() : nullptr;
  if (!manager) return false;
  // Undetermined reads as infinite.
  const float elevation = manager->getCurrentElevation(false);
  if (!std::isfinite(elevation)) return false;
  metres = elevation;
  return true;
}
