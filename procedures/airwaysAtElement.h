#ifndef VANTREL_AIRWAYSATELEMENT_H
#define VANTREL_AIRWAYSATELEMENT_H

// The airway segments that end at a chart element, for intercepting one of them: found through the
// area leaves around the element, with their courses away from and towards it.

#include "ChartPosition.h"

#include <list>

class AirwayElement;
class IChartElementSource;

// A segment end this close to the element (metres) ends there.
constexpr double AIRWAY_END_RADIUS = 100.0;

// The indexes of the airway segments with an end within AIRWAY_END_RADIUS of the position, searched
// in the leaves of a box 40 NM wide and high around it; a segment is listed once for every leaf that
// lists it.
std::list<int> findAirwaysEndingAt(IChartElementSource* chart, const ChartPosition& at);
// The initial course from the end at the position along the segment.
double courseAwayFrom(const AirwayElement& airway, const ChartPosition& at);
// The initial course along the segment towards the end nearer the position.
double courseTowards(const AirwayElement& airway, const ChartPosition& at);

#endif
