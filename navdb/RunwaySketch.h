#ifndef VANTREL_RUNWAYSKETCH_H
#define VANTREL_RUNWAYSKETCH_H

#include <vector3d.h>

class AirportElement;
struct Runway;

// One runway of an airport diagram: its ends in the airport's flat frame (x metres east, z metres
// north of the reference point, y the threshold elevation in feet as stored).
struct RunwaySketch {
  RunwaySketch(const AirportElement* airport, const Runway* runway);

  // Points into the airport's runway list; the airport rebuilds its diagram whenever that changes.
  const Runway* runway;
  irr::core::vector3d<double> threshold0;
  irr::core::vector3d<double> threshold1;
};

#endif
