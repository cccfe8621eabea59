#ifndef VANTREL_AIRPORTRULES_H
#define VANTREL_AIRPORTRULES_H

#include "IMap2D.h"

class AirportElement;

// Which airports the 2D map shows and labels, by the zoom measure (square degrees over the screen
// share, larger = zoomed out) and the map's options. A target (a procedure of the flight plan, or
// the one being flown, as the caller decides) is shown although its kind's option is off.

// Zoomed far out only towered airports; zoomed out the private, glider and closed ones only with
// their options, heliports without runways only with theirs; at every zoom a heliport whose one
// runway is 150 ft or shorter only with the heliport option.
bool shallDrawAirport(bool target, double degAreaOverScreenArea, const MapOptionFlags& options,
                      const AirportElement& airport);
// The same rule on the summary's flag byte (closed, heliport, private, glider, towered, military,
// no runways), without the one-runway heliport test, which needs the record.
bool shallDrawAirportSummary(bool target, double degAreaOverScreenArea, const MapOptionFlags& options,
                             unsigned char flags);
// Whether a drawn airport gets its label: heliports without runways (with their option off) and
// private airports only at middle zooms; close in, an airport that a category option hides only
// when it has runways and is no heliport.
bool shallLabelAirport(double degAreaOverScreenArea, const MapOptionFlags& options, const AirportElement& airport);

#endif
