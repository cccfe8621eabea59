/*
 * Tests whether a chart position lies in an area's rectangle, measuring longitudes from the west
 * edge, and prints the two corners.
 */
#include "AArea.h"

#include "diagnostics.h"
#include "mathUtils.h"

namespace {

constexpr double EDGE_TOLERANCE = 0.0001;

}  // namespace

AArea::AArea(ChartPosition northWest, ChartPosition southEast, int parent)
    : nwEdge(northWest), seEdge(southEast), parentIndex(parent) {}

bool AArea::isInside(ChartPosition p) {
  const double west = nwEdge.longitude;
  const double east = seEdge.longitude;
  const double t = transformLongitude(p.longitude, west);
  const double width = transformLongitude(east, west);
  // The folded width of the whole circle is 0, so the plain comparison admits the root's longitudes.
  const bool longitudeInside =
      (t >= -EDGE_TOLERANCE && t <= width + EDGE_TOLERANCE) || (west <= p.longitude && p.longitude < east);
  // North is the larger latitude, so the north-west corner gives the upper bound. A point 0.00005
  // beyond an edge still counts as inside, so neighbouring areas can both claim a point on their
  // border.
  const bool latitudeInside =
      p.latitude >= seEdge.latitude - EDGE_TOLERANCE && p.latitude <= nwEdge.latitude + EDGE_TOLERANCE;
  return longitudeInside && latitudeInside;
}

void AArea::printEdges() const {
  diag("NWEdge Long: %f, Lat: %f\n", nwEdge.longitude, nwEdge.latitude);
  diag("SEEdge Long: %f, Lat: %f\n", seEdge.longitude, seEdge.latitude);
}
