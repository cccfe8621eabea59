#ifndef VANTREL_AREAQUERY_H
#define VANTREL_AREAQUERY_H

#include "ChartPosition.h"

class IArea;

// A rectangle on the area tree's scale: longitudes in [0, 360), so that west lies east of east when
// the rectangle crosses the 0/360 seam, and latitudes folded into [-90, 90].
struct AreaQuery {
  double west;
  double north;
  double east;
  double south;

  static AreaQuery of(const ChartPosition& northWest, const ChartPosition& southEast);
  ChartPosition northWest() const { return {west, north}; }
  ChartPosition southEast() const { return {east, south}; }
  // Whether the area's rectangle meets this one (touching counts), on either side of the seam.
  bool overlaps(IArea* area) const;
  // Whether the position lies inside by at least margin degrees from every edge.
  bool containsWithMargin(const ChartPosition& position, double margin) const;
};

#endif
