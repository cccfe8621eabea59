#ifndef VANTREL_RUNWAYTHRESHOLDS_H
#define VANTREL_RUNWAYTHRESHOLDS_H

// A usable threshold position, elevation and bearing for every runway end: the stored value where
// there is one, else one derived from the other end or from the airport's reference point, with
// unplaced parallel runways (names ending in L or R) moved sideways so that they do not coincide.
// "This side" is end 0, landed on in the runway's direction.

#include "ChartPosition.h"

#include <vector3d.h>

class AirportElement;
struct Runway;

// The position of a vector of the origin's flat frame, on the origin's longitude scale.
ChartPosition fromAirportFrame(const ChartPosition& origin, const irr::core::vector3d<double>& v);
// True when the bearing comes from the two stored thresholds.
bool selectRunwayDirection(const Runway* runway, bool thisSide, double& bearing);
// True when the runway's own elevation was used; else the airport's (which may be unknown).
bool selectThreshholdElevation(const AirportElement* airport, const Runway* runway, bool thisSide, int& elevation);
// True when the stored threshold was used. Derived positions stay on the airport's longitude scale.
bool selectThreshholdPosition(const AirportElement* airport, const Runway* runway, bool thisSide,
                              ChartPosition& position);
// Moves both ends of an unplaced L or R runway sideways, in the airport's flat frame (x east,
// z north, metres); y stays.
void correctThreshholdPosition(const Runway* runway, irr::core::vector3d<double>& threshold0,
                               irr::core::vector3d<double>& threshold1);
void selectAndCorrectThresholdPositions(const AirportElement* airport, const Runway* runway,
                                        ChartPosition& threshold0, ChartPosition& threshold1);

#endif
