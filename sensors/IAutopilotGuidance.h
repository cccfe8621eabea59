#ifndef VANTREL_IAUTOPILOTGUIDANCE_H
#define VANTREL_IAUTOPILOTGUIDANCE_H

#include "ChartPosition.h"

#include <string>

// How the active flight-plan procedure steers, as its position update left it this frame.
struct SteeringState {
  double crossTrackNM = 0;            // distance off the route, not negative
  bool steerRight = false;            // the route lies to the right of the track
  double bearingToSteeringPoint = 0;  // degrees
  double routeCourse = 0;             // degrees, at the route point nearest the aircraft
  double legCourse = 0;               // degrees, of the current route leg
  ChartPosition steeringPoint{0, 0};
  double steeringAltitudeFt = 0;       // of the steering point's leg
  double verticalDeviationFt = 0;      // from the desired profile, positive above it
  double targetGroundSpeedKnots = 115;  // planned
};

// What the autopilot output steers by: the active flight-plan procedure and the terrain below the
// aircraft. The flight plan lives in a later library; the program hands the hub its guidance.
// Main thread only.
class IAutopilotGuidance {
 public:
  virtual ~IAutopilotGuidance() = default;
  // False when the flight plan has no procedure that steers yet.
  virtual bool getSteering(SteeringState& steering) = 0;
  // The display name of the active procedure's target ("---" without one).
  virtual std::string getTargetName() = 0;
  // False while the terrain below the aircraft is unknown (no navigation database yet, or the
  // terrain not yet determined there).
  virtual bool getTerrainElevation(double& metres) = 0;
};

#endif
