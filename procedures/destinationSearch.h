#ifndef VANTREL_DESTINATIONSEARCH_H
#define VANTREL_DESTINATIONSEARCH_H

#include "ChartPosition.h"
#include "IProcedureFactory.h"

#include <string>
#include <vector>

class IChart;
class IChartElement;
class IChartElementSource;
class RecentDestinations;

// What the pilot types to list the nearest airports and the recent destinations.
extern const char* const NEAREST_TEXT;
extern const char* const RECENT_TEXT;

// The destinations for a search text (upper case): the nearest airports that are no heliport
// (more than four, within 50 NM), the recent destinations the chart still has, or the elements with
// a name beginning with the text (only those named exactly so when more than 100 names begin with
// it); the nearest airports and the names in order of distance from the position, each once.
std::vector<int> findDestinations(IChart* chart, const std::string& text, const ChartPosition& position,
                                  const RecentDestinations& recent);

// The indexes sorted by their element's distance from the position, nearest first and equal
// distances in index order; indexes the chart has no element for come last.
std::vector<int> orderByDistance(IChartElementSource* chart, const ChartPosition& position, std::vector<int> indexes);

// What the factories offer at the element (null: at the own position), one offer per name (a later
// factory's replaces an earlier one's), in name order with "Direct" last.
std::vector<IndicatedProcedure> offeredProcedures(const std::vector<IProcedureFactory*>& factories,
                                                  IChartElement* element, int index);

#endif
