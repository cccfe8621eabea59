/*
 * Answers a search text with chart indexes and lists the procedures on offer at an element. A
 * search goes one of three ways: recent destinations keep the order they are stored in, while
 * nearest airports and name matches are freed of duplicates and then sorted by distance. The
 * chart, position and recent list come from the caller on each call.
 */
#include "destinationSearch.h"

#include "AirportElement.h"
#include "IChart.h"
#include "RecentDestinations.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

const char* const NEAREST_TEXT = "---NRST---";
const char* const RECENT_TEXT = "---RECENT---";

namespace {

constexpr double NEAREST_RADIUS_LIMIT_NM = 50.0;
constexpr size_t NEAREST_ENOUGH = 4;
constexpr int NAME_LIMIT = 100;
const char* const DIRECT_OFFER = "Direct";

std::vector<int> sortedUnique(std::vector<int> indexes) {
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  return indexes;
}

bool isHeliport(IChartElementSource* chart, int index) {
  auto* airport = dynamic_cast<AirportElement*>(chart->getChartElement(index));
  // A missing element, or one that is not an airport, casts to null and so counts as no heliport.
  return airport && airport->heliport;
}

// Airports are counted once, however many area leaves list them.
std::vector<int> nearestAirports(IChart* chart, const ChartPosition& position) {
  std::vector<int> found;
  for (double radius = 1.0; radius <= NEAREST_RADIUS_LIMIT_NM; radius += 1.0) {
    found.clear();
    for (int index : chart->findChartElementsInVicinity(position, radius, true, false)) {
      if (!isHeliport(chart, index)) found.push_back(index);
    }
    // Duplicates go before the count is tested, or one airport listed five times would end the
    // search.
    found = sortedUnique(std::move(found));
    // The search widens by 1 NM until at least five are found and returns all of that last radius;
    // after 50 NM it returns what it has, perhaps nothing.
    if (found.size() > NEAREST_ENOUGH) break;
  }
  return found;
}

std::vector<int> recentInChart(IChart* chart, const RecentDestinations& recent) {
  std::vector<int> found;
  for (int index : recent.inOrder()) {
    if (index != RecentDestinations::EMPTY && chart->getChartElement(index)) found.push_back(index);
  }
  return found;
}

}  // namespace

std::vector<int> findDestinations(IChart* chart, const std::string& text, const ChartPosition& position,
                                  const RecentDestinations& recent) {
  if (!chart || text.empty()) return {};
  if (text == RECENT_TEXT) return recentInChart(chart, recent);
  if (text == NEAREST_TEXT) return orderByDistance(chart, position, nearestAirports(chart, position));
  const std::list<int> named = chart->getMatchingChartElements(text, NAME_LIMIT);
  return orderByDistance(chart, position, sortedUnique({named.begin(), named.end()}));
}

std::vector<int> orderByDistance(IChartElementSource* chart, const ChartPosition& position, std::vector<int> indexes) {
  // Each distance once; an element the chart lacks is infinitely far. Pairs order by distance, then
  // index: a strict order whatever the distances.
  std::vector<std::pair<double, int>> keyed;
  for (int index : indexes) {
    IChartElement* element = chart ? chart->getChartElement(index) : nullptr;
    const double distance =
        element ? calcDistance2(position, element->getPosition()) : std::numeric_limits<double>::infinity();
    // NaN compares false both ways and would break the order std::sort requires. Indexes 9 and 3
    // at equal distance and 1 without an element come out as 3, 9, 1.
    keyed.emplace_back(std::isfinite(distance) ? distance : std::numeric_limits<double>::infinity(), index);
  }
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < keyed.size(); ++i) indexes[i] = keyed[i].second;
  return indexes;
}

std::vector<IndicatedProcedure> offeredProcedures(const std::vector<IProcedureFactory*>& factories,
                                                  IChartElement* element, int index) {
  std::map<std::string, IndicatedProcedure> byName;
  for (IProcedureFactory* factory : factories) {
    for (IndicatedProcedure& offer : factory->getPossibleProcedures(element, index)) byName[offer.name] = offer;
  }
  std::vector<IndicatedProcedure> offers;
  for (auto& [name, offer] : byName) {
    // Offers are moved out of the map by reference; the skipped one stays whole until it is
    // appended below.
    if (name != DIRECT_OFFER) offers.push_back(std::move(offer));
  }
  const auto direct = byName.find(DIRECT_OFFER);
  if (direct != byName.end()) offers.push_back(std::move(direct->second));
  return offers;
}
