/*
 * Searches the chart's area tree in a box around a position for airway segments that have an end
 * there, and gives the course along such a segment in either sense. findAirwaysEndingAt turns the
 * box from metres into degrees and passes each overlapping area to a recursive helper, which
 * appends to one shared list. The two course functions work on a single segment and need no chart.
 */
#include "airwaysAtElement.h"

#include "AirwayElement.h"
#include "AreaLeaf.h"
#include "AreaNode.h"
#include "IChartElementSource.h"
#include "diagnostics.h"
#include "mathUtils.h"

#include <cmath>

namespace {

// Half the box the segments are searched in: 74080 m (40 NM) across.
constexpr double HALF_BOX_METRES = 74080.0 * 0.5;
// Nearer the poles the box's width is that at this latitude.
constexpr double WIDEST_BOX_LATITUDE = 89.9;
// The element type in the low bits of a leaf entry's summary.
constexpr unsigned char SUMMARY_TYPE_BITS = 0x3F;

void appendAirwaysInVicinity(IChartElementSource* chart, IArea* area, const ChartPosition& at, std::list<int>& out) {
  if (auto* node = dynamic_cast<AreaNode*>(area)) {
    for (const int child : node->children) {
      if (IArea* childArea = chart->getArea(child)) appendAirwaysInVicinity(chart, childArea, at, out);
    }
    return;
  }
  auto* leaf = dynamic_cast<AreaLeaf*>(area);
  if (!leaf) return;
  for (size_t i = 0; i < leaf->elements.size(); ++i) {
    if ((leaf->getSummary(i)[0] & SUMMARY_TYPE_BITS) != IChartElement::AIRWAY_SEGMENT) continue;
    auto* airway = dynamic_cast<AirwayElement*>(chart->getChartElement(leaf->elements[i]));
    // One end within the radius is enough; a segment that merely passes the position is skipped.
    if (!airway || (calcDistance2(airway->start, at) >= AIRWAY_END_RADIUS &&
                    calcDistance2(airway->end, at) >= AIRWAY_END_RADIUS)) {
      continue;
    }
    diag("Connected airway %s found.\n", airway->name.c_str());
    out.push_back(leaf->elements[i]);
  }
}

}  // namespace

std::list<int> findAirwaysEndingAt(IChartElementSource* chart, const ChartPosition& at) {
  std::list<int> found;
  if (!chart) return found;
  const double halfHeight = HALF_BOX_METRES / METRES_PER_DEGREE;
  // The cosine below nears zero at the poles and would blow up the width. It is the same for both
  // signs of latitude, so the positive limit serves the south too.
  const double latitude = std::fabs(at.latitude) > WIDEST_BOX_LATITUDE ? WIDEST_BOX_LATITUDE : at.latitude;
  // Degrees of longitude shrink with the cosine: at latitude 60 the box spans twice as many
  // degrees as at the equator.
  const double halfWidth = HALF_BOX_METRES / std::cos(latitude / DEGREES_PER_RADIAN) / METRES_PER_DEGREE;
  const ChartPosition northWest{at.longitude - halfWidth, at.latitude + halfHeight};
  const ChartPosition southEast{at.longitude + halfWidth, at.latitude - halfHeight};
  for (const int index : chart->getOverlappingLeafes(northWest, southEast)) {
    if (IArea* area = chart->getArea(index)) appendAirwaysInVicinity(chart, area, at, found);
  }
  return found;
}

// If the start is not within the radius, the end is taken to be at the position without a check.
double courseAwayFrom(const AirwayElement& airway, const ChartPosition& at) {
  return calcDistance2(airway.start, at) < AIRWAY_END_RADIUS ? calcBearing2(airway.start, airway.end)
                                                             : calcBearing2(airway.end, airway.start);
}

// Compares the two distances without a radius; on a tie the course runs from start to end.
double courseTowards(const AirwayElement& airway, const ChartPosition& at) {
  return calcDistance2(airway.end, at) > calcDistance2(airway.start, at) ? calcBearing2(airway.end, airway.start)
                                                                         : calcBearing2(airway.start, airway.end);
}
