#ifndef VANTREL_AIRCRAFTSTATE_H
#define VANTREL_AIRCRAFTSTATE_H

#include "ChartPosition.h"

#include <cstdint>

class FlightData;

// The aircraft as the procedures are flown from it, read from the frame's flight data: each value
// from its own record where the default sensor of its type delivers that type, else from the GNSS
// fix where the default GNSS sensor delivers fixes (the track for the heading), else 0. A record
// whose value is not current (never received, called wrong or older than the instruments allow)
// counts as none.
struct AircraftState {
  ChartPosition position{0, 0};
  double altitude = 0.0;     // metres
  double groundSpeed = 0.0;  // knots
  double heading = 0.0;      // degrees true
  // The position and altitude were read, not taken as 0.
  bool positionKnown = false;
  bool altitudeKnown = false;

  // A course starts from a current position (a receiver may send no height: its altitude is 0);
  // the tunnel stands at the aircraft's height, so it also needs a current altitude.
  bool canStartCourse() const { return positionKnown; }
  bool canBuildTunnel() const { return positionKnown && altitudeKnown; }
};

// The state at nowMs (the clock of getMilliSecs); null flight data: nothing known.
AircraftState readAircraftState(const FlightData* flight, uint64_t nowMs);

#endif
