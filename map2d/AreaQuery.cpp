/*
 * Brings chart rectangles onto the area tree's scale and tests areas and positions against them,
 * taking a rectangle whose west is greater than its east as one that crosses the 0/360 seam.
 */
#include "AreaQuery.h"

#include "IArea.h"
#include "mathUtils.h"

namespace {

bool meets(double low, double high, double otherLow, double otherHigh) { return low <= otherHigh && high >= otherLow; }

}  // namespace

AreaQuery AreaQuery::of(const ChartPosition& northWest, const ChartPosition& southEast) {
  return {wrap360(northWest.longitude), Latitudinize(northWest.latitude), wrap360(southEast.longitude),
          Latitudinize(southEast.latitude)};
}

bool AreaQuery::overlaps(IArea* area) const {
  const ChartPosition nw = area->getNWEdge(), se = area->getSEEdge();
  // For a rectangle from 350 to 10, an area from 5 to 8 misses 350 to 360 but meets 0 to 10.
  const bool longitudes = west <= east ? meets(nw.longitude, se.longitude, west, east)
                                       : meets(nw.longitude, se.longitude, west, 360.0) ||
                                             meets(nw.longitude, se.longitude, 0.0, east);
  return longitudes && meets(se.latitude, nw.latitude, south, north);
}

bool AreaQuery::containsWithMargin(const ChartPosition& position, double margin) const {
  const double fromWest = wrap360(transformLongitude(position.longitude, west));
  const double width = wrap360(transformLongitude(east, west));
  // A rectangle narrower than twice the margin contains nothing.
  return fromWest >= margin && fromWest <= width - margin && position.latitude <= north - margin &&
         position.latitude >= south + margin;
}
