/*
 * Finds the airports of a corridor in three passes: leavesAlong gathers the chart leaves around
 * the ends of the legs, candidatesIn loads the wanted airports listed there once each, and
 * findAirportsInCorridor measures every candidate against every leg. A running count of distance
 * reductions serves as the place along the route, so the legs have to be walked in the order they
 * are flown. Candidates farther away than half the width are dropped before the rest are sorted by
 * that count.
 */
#include "airportsAlongRoute.h"

#include "AirportElement.h"
#include "AreaLeaf.h"
#include "IChartElementSource.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace {

// One airport found along the route: its least distance from a leg so far and, as its place along
// the route, the count of reductions at the moment its distance was last reduced.
struct AirportRecord {
  int index;
  ChartPosition position;
  double distance;
  uint64_t sortKey;
};

// The order of the result: by place along the route.
bool isAirportRecordSmaller(const AirportRecord& a, const AirportRecord& b) { return a.sortKey < b.sortKey; }

constexpr unsigned char TYPE_BITS = 0x3F;

// A flag lifts only its own exclusion: a closed heliport needs both heliports and closed set.
bool isLetIn(const AirportElement& airport, const AirportKinds& kinds) {
  return (kinds.heliports || !airport.heliport) && (kinds.withoutIdent || !airport.ident.empty()) &&
         (kinds.closed || !airport.closed) && (kinds.privateAirports || !airport.privateUse) &&
         (kinds.gliderSites || !airport.glider);
}

// The leaves under the squares of side width around both ends of every leg.
std::vector<int> leavesAlong(IChartElementSource* chart, const std::vector<CourseList>& courses, double width) {
  std::vector<int> leaves;
  for (const CourseList& course : courses) {
    for (auto q = course.begin(); q != course.end(); ++q) {
      if (q == course.begin()) continue;
      ChartPosition corners[4];
      calcRectangleAround(corners[0], corners[1], std::prev(q)->position, width);
      calcRectangleAround(corners[2], corners[3], q->position, width);
      ChartPosition northWest = corners[0];
      ChartPosition southEast = corners[0];
      for (const ChartPosition& corner : corners) {
        if (transformLongitude(corner.longitude, northWest.longitude) < 0) northWest.longitude = corner.longitude;
        if (transformLongitude(corner.longitude, southEast.longitude) > 0) southEast.longitude = corner.longitude;
        northWest.latitude = std::max(northWest.latitude, corner.latitude);
        southEast.latitude = std::min(southEast.latitude, corner.latitude);
      }
      const std::list<int> found = chart->getOverlappingLeafes(northWest, southEast);
      leaves.insert(leaves.end(), found.begin(), found.end());
    }
  }
  // std::unique removes only neighbouring duplicates, hence the sort. Consecutive legs share a
  // waypoint, so the same leaf is found repeatedly.
  std::sort(leaves.begin(), leaves.end());
  leaves.erase(std::unique(leaves.begin(), leaves.end()), leaves.end());
  return leaves;
}

std::vector<AirportRecord> candidatesIn(IChartElementSource* chart, const std::vector<int>& leaves, double width,
                                        const AirportKinds& kinds) {
  std::vector<AirportRecord> candidates;
  std::set<int> seen;
  for (int leafIndex : leaves) {
    auto* leaf = dynamic_cast<AreaLeaf*>(chart->getArea(leafIndex));
    if (!leaf) continue;
    for (size_t i = 0; i < leaf->elements.size(); ++i) {
      if ((leaf->getSummary(i)[0] & TYPE_BITS) != IChartElement::AIRPORT) continue;
      const int index = leaf->elements[i];
      auto* airport = dynamic_cast<AirportElement*>(chart->getChartElement(index));
      // The insertion stands last, so only accepted airports enter the set, and one listed in
      // several leaves becomes a single candidate.
      if (!airport || !isLetIn(*airport, kinds) || !seen.insert(index).second) continue;
      // The starting distance lies beyond the final limit, so an airport no leg comes near is
      // dropped later: for a width of 10000 m it starts at 20000 against a limit of 5000.
      candidates.push_back({index, airport->getPosition(), 2.0 * width, 0});
    }
  }
  return candidates;
}

// Distance in the plane of the leg's start from the point e to the leg ending at s.
double distanceFromLeg(const irr::core::vector2d<double>& e, const irr::core::vector2d<double>& s) {
  const double length = s.getLength();
  // Two waypoints at the same place give a leg without length, which would divide by zero below.
  if (length == 0.0) return e.getLength();
  // How far along the leg the point's foot lies. For s = (0, 10) the point (3, 4) gives t = 4 and
  // distance 3; the point (3, 14) gives t = 14, past the end, and so its distance to s, 5.
  const double t = e.dotProduct(s) / length;
  if (t < 0.0) return e.getLength();
  if (t > length) return (e - s).getLength();
  return (e - s * (t / length)).getLength();
}

irr::core::vector2d<double> flat(const ChartPosition& origin, const ChartPosition& position) {
  const irr::core::vector3d<double> v = ChartPosition2Vector3df64(origin, position, 0.0, DEFAULT_FRAME_HALF_SIZE);
  return {v.X, v.Z};
}

}  // namespace

std::list<int> findAirportsInCorridor(IChartElementSource* chart, const std::vector<CourseList>& courses, double width,
                                      const AirportKinds& kinds) {
  if (!chart || courses.empty()) return {};
  std::vector<AirportRecord> candidates = candidatesIn(chart, leavesAlong(chart, courses, width), width, kinds);
  uint64_t reductions = 0;
  for (const CourseList& course : courses) {
    for (auto b = course.begin(); b != course.end(); ++b) {
      if (b == course.begin()) continue;
      const ChartPosition& a = std::prev(b)->position;
      const irr::core::vector2d<double> s = flat(a, b->position);
      for (AirportRecord& candidate : candidates) {
        const double d = distanceFromLeg(flat(a, candidate.position), s);
        if (d >= candidate.distance) continue;
        candidate.distance = d;
        // Each reduction replaces the key: an airport 4000 m from the first leg and 1000 m from
        // the third sorts with the third. Airports last reduced by the same leg follow each other
        // in candidate order.
        candidate.sortKey = reductions++;
      }
    }
  }
  const double half = width / 2.0;
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [half](const AirportRecord& r) { return r.distance > half; }),
                   candidates.end());
  std::stable_sort(candidates.begin(), candidates.end(), isAirportRecordSmaller);
  std::list<int> result;
  for (const AirportRecord& candidate : candidates) result.push_back(candidate.index);
  return result;
}
