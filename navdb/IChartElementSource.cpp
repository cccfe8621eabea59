/*
 * Answers the spatial queries by walking the area tree from the root down through getArea, then
 * loading elements through getChartElement. Rectangle queries first bring their corners onto the
 * tree's longitude scale, where a rectangle crossing longitude 0 shows up as west greater than
 * east. The vicinity and corridor queries work in two stages: a coarse pass collects leaves, then
 * each listed element is measured by its own position. Summaries kept in the leaves let unwanted
 * elements be skipped before they are loaded. Both queries take nautical miles and calculate in
 * metres.
 */
#include "IChartElementSource.h"

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "IAirportUsage.h"
#include "IChartElement.h"
#include "mathUtils.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int ROOT = 0;
// The east edge used for the western part of a rectangle that crosses longitude 0.
constexpr double LAST_LONGITUDE = 359.999;

// A query rectangle on the tree's scale; intervals are closed, so touching counts as overlap.
struct Rectangle {
  double west;
  double north;
  double east;
  double south;
};

bool within(double value, double low, double high) { return value >= low && value <= high; }

// Two closed intervals overlap when an end of the rectangle lies in the area or the area lies
// wholly inside the rectangle. With west greater than east the same tests run on two parts, west
// to 360 and 0 to east: for 350 to 10, an area from 355 to 360 matches the first part and one from
// 0 to 5 the second.
bool longitudeOverlaps(double areaWest, double areaEast, const Rectangle& r) {
  if (r.west <= r.east) {
    return within(r.west, areaWest, areaEast) || within(r.east, areaWest, areaEast) ||
           (areaWest >= r.west && areaEast <= r.east);
  }
  return within(r.west, areaWest, areaEast) || within(360.0, areaWest, areaEast) ||
         (areaWest >= r.west && areaEast <= 360.0) || within(0.0, areaWest, areaEast) ||
         within(r.east, areaWest, areaEast) || (areaWest >= 0.0 && areaEast <= r.east);
}

bool overlaps(IArea* area, const Rectangle& r) {
  const ChartPosition nw = area->getNWEdge();
  const ChartPosition se = area->getSEEdge();
  // The last test catches areas lying wholly between south and north, which contain neither edge;
  // it relies on south not exceeding north.
  const bool latitude = within(r.south, se.latitude, nw.latitude) || within(r.north, se.latitude, nw.latitude) ||
                        (se.latitude >= r.south && nw.latitude <= r.north);
  return latitude && longitudeOverlaps(nw.longitude, se.longitude, r);
}

Rectangle onTreeScale(const ChartPosition& northWest, const ChartPosition& southEast) {
  return {Angle360(northWest.longitude), Latitudinize(northWest.latitude), Angle360(southEast.longitude),
          Latitudinize(southEast.latitude)};
}

// Square degrees without correction for latitude, the same measure as the threshold it is compared
// with.
double sizeOf(IArea* area) {
  const ChartPosition nw = area->getNWEdge();
  const ChartPosition se = area->getSEEdge();
  return std::fabs((se.longitude - nw.longitude) * (nw.latitude - se.latitude));
}

// A missing or non-overlapping area ends the descent for its whole subtree, so a parent's
// rectangle has to enclose its children.
void hlp_fillOverlappingLeafes(IChartElementSource& source, int index, const Rectangle& r, std::list<int>& result) {
  IArea* area = source.getArea(index);
  if (!area || !overlaps(area, r)) return;
  if (area->isLeaf()) {
    result.push_back(index);
    return;
  }
  for (const int child : static_cast<AreaNode*>(area)->children) hlp_fillOverlappingLeafes(source, child, r, result);
}

// The area at index must exist, since it is used without a null check; the callers test it first.
std::list<int> hlp_getBestFittingAreaList(IChartElementSource& source, int index, const Rectangle& r,
                                          double threshold) {
  IArea* area = source.getArea(index);
  if (area->isLeaf() || static_cast<AreaNode*>(area)->children.empty()) return {index};
  std::list<int> result;
  // For a rectangle of 10 by 5 degrees and factor 0.5 the threshold is 25: an area of 30 square
  // degrees is split, one of exactly 25 is kept whole.
  if (sizeOf(area) > threshold) {
    for (const int child : static_cast<AreaNode*>(area)->children) {
      IArea* childArea = source.getArea(child);
      if (childArea && overlaps(childArea, r)) result.splice(result.end(), hlp_getBestFittingAreaList(source, child, r, threshold));
    }
  }
  // Reached when the area is small enough, or when no child exists that overlaps; the area then
  // stands for itself, so the result is never empty.
  if (result.empty()) result.push_back(index);
  return result;
}

// An element that does not implement IAirportUsage gives a null cast and counts as not private.
bool isPrivateHeliport(IChartElement* element) {
  auto* usage = dynamic_cast<IAirportUsage*>(element);
  return usage && usage->isHeliport() && usage->isPrivateUse();
}

struct VicinityQuery {
  ChartPosition position;
  double radius;
  bool airportsOnly;
};

// Accepts a leaf or any node above it. An element listed in several leaves is appended once per
// leaf, as nothing here removes repeats.
void appendElementsInVicinity(IChartElementSource& source, IArea* area, const VicinityQuery& query,
                              std::vector<std::pair<double, int>>& found) {
  if (!area->isLeaf()) {
    for (const int child : static_cast<AreaNode*>(area)->children) {
      if (IArea* childArea = source.getArea(child)) appendElementsInVicinity(source, childArea, query, found);
    }
    return;
  }
  auto* leaf = static_cast<AreaLeaf*>(area);
  for (size_t i = 0; i < leaf->elements.size(); ++i) {
    const int index = leaf->elements[i];
    // The low 6 bits of summary byte 0 hold the type, so other elements are passed over without
    // being loaded.
    if (query.airportsOnly && (leaf->getSummary(i)[0] & 0x3F) != IChartElement::AIRPORT) continue;
    IChartElement* element = source.getChartElement(index);
    if (!element) continue;
    const bool airport = element->getType() == IChartElement::AIRPORT;
    // The type is tested again on the loaded record, which has the final say over the summary.
    // Private heliports are dropped even when all element types are wanted.
    if ((query.airportsOnly && !airport) || (airport && isPrivateHeliport(element))) continue;
    const double distance = calcDistance2(query.position, element->getPosition());
    if (distance <= query.radius) found.emplace_back(distance, index);
  }
}

// The corridor in the flat frame of its start: axis direction, length and half width, in metres.
struct Corridor {
  ChartPosition from;
  double axisX;
  double axisZ;
  double length;
  double halfWidth;
};

// The corridor's start is the origin of this frame, so a dot product with the axis gives the
// distance along the track directly.
irr::core::vector3d<double> inFrame(const Corridor& c, const ChartPosition& p) {
  return ChartPosition2Vector3df64(c.from, p, 0.0, DEFAULT_FRAME_HALF_SIZE);
}

// Areas whose bounding circle reaches the corridor; whole subtrees are pruned.
void findLeafesCloseToCorridor(IChartElementSource& source, int index, const Corridor& c, std::vector<int>& leaves) {
  IArea* area = source.getArea(index);
  if (!area) return;
  const irr::core::vector3d<double> nw = inFrame(c, area->getNWEdge());
  const irr::core::vector3d<double> se = inFrame(c, area->getSEEdge());
  const double mx = (nw.X + se.X) * 0.5;
  const double mz = (nw.Z + se.Z) * 0.5;
  // Half the diagonal between the projected corners, taken as a circle around their midpoint.
  const double radius = std::hypot(mx - nw.X, mz - nw.Z);
  const double t = mx * c.axisX + mz * c.axisZ;
  // Written as a negation so that a NaN also prunes the area. With length 1000 and radius 200, a
  // centre at t = -150 is kept and one at -250 is dropped.
  if (!(t > -radius && t < c.length + radius)) return;
  // Rounding can make the difference slightly negative for a centre on the axis; the clamp keeps
  // the root from becoming NaN.
  const double offAxis = std::sqrt(std::max(0.0, mx * mx + mz * mz - t * t));
  if (offAxis > radius + c.halfWidth) return;
  if (area->isLeaf()) {
    leaves.push_back(index);
    return;
  }
  for (const int child : static_cast<AreaNode*>(area)->children) findLeafesCloseToCorridor(source, child, c, leaves);
}

}  // namespace

std::list<int> IChartElementSource::getOverlappingLeafes(ChartPosition northWest, ChartPosition southEast) {
  const Rectangle r = onTreeScale(northWest, southEast);
  std::list<int> result;
  // Two separate walks, so leaves east of longitude 0 come first and those west of it last.
  if (r.west > r.east) {
    hlp_fillOverlappingLeafes(*this, ROOT, {0.0, r.north, r.east, r.south}, result);
    hlp_fillOverlappingLeafes(*this, ROOT, {r.west, r.north, LAST_LONGITUDE, r.south}, result);
  } else {
    hlp_fillOverlappingLeafes(*this, ROOT, r, result);
  }
  return result;
}

std::list<int> IChartElementSource::getBestFittingAreaList(ChartPosition northWest, ChartPosition southEast,
                                                           double factor) {
  const Rectangle r = onTreeScale(northWest, southEast);
  // Each half is passed through this method again and gets a threshold from its own size, not from
  // that of the whole rectangle.
  if (r.west > r.east) {
    std::list<int> result;
    // Without this test a west edge beyond 359.999 would again look like a crossing and the call
    // would repeat itself endlessly.
    if (r.west < LAST_LONGITUDE) {
      result = getBestFittingAreaList({r.west, r.north}, {LAST_LONGITUDE, r.south}, factor);
    }
    // An east edge at 0 leaves a half without width; its threshold of 0 would split the touching
    // areas down to their leaves.
    if (r.east > 0.0) result.splice(result.end(), getBestFittingAreaList({0.0, r.north}, {r.east, r.south}, factor));
    return result;
  }
  if (!getArea(ROOT)) return {};
  // Accepts corners given with north and south exchanged, which the overlap test could not handle.
  const Rectangle ordered{r.west, std::max(r.north, r.south), r.east, std::min(r.north, r.south)};
  const double threshold = std::fabs((r.east - r.west) * (ordered.north - ordered.south)) * factor;
  return hlp_getBestFittingAreaList(*this, ROOT, ordered, threshold);
}

std::list<int> IChartElementSource::getLeafesFromAreaList(const std::list<int>& areas) {
  std::list<int> result;
  getLeafesFromAreaList(result, std::vector<int>(areas.begin(), areas.end()));
  return result;
}

// Appends to the result and keeps repeats: an area given together with one of its ancestors
// contributes its leaves twice. Indexes without an area are skipped.
void IChartElementSource::getLeafesFromAreaList(std::list<int>& result, const std::vector<int>& areas) {
  for (const int index : areas) {
    IArea* area = getArea(index);
    if (!area) continue;
    if (area->isLeaf()) {
      result.push_back(index);
    } else {
      getLeafesFromAreaList(result, static_cast<AreaNode*>(area)->children);
    }
  }
}

std::list<int> IChartElementSource::findChartElementsInVicinity(ChartPosition position, double radius,
                                                               bool airportsOnly, bool sortByDistance) {
  // Metres from here on: a radius of 5 nautical miles becomes 9260.
  const VicinityQuery query{position, radius * units::METRES_PER_NAUTICAL_MILE, airportsOnly};
  ChartPosition northWest{};
  ChartPosition southEast{};
  calcRectangleAround(northWest, southEast, position, 2.0 * query.radius);
  std::vector<std::pair<double, int>> found;
  // The rectangle only limits which leaves are visited; the distance test on each element decides.
  for (const int leaf : getOverlappingLeafes(northWest, southEast)) {
    if (IArea* area = getArea(leaf)) appendElementsInVicinity(*this, area, query, found);
  }
  if (sortByDistance) {
    // Compares distances alone; the stable sort leaves equal ones in tree order.
    std::stable_sort(found.begin(), found.end(),
                     [](const std::pair<double, int>& a, const std::pair<double, int>& b) { return a.first < b.first; });
  }
  std::list<int> result;
  for (const auto& entry : found) result.push_back(entry.second);
  return result;
}

void IChartElementSource::findChartElementsInCartesianCorridor(std::map<int, CorridorDistances>& result,
                                                               const ChartPosition& from, const ChartPosition& to,
                                                               double width,
                                                               const std::function<bool(int, unsigned char*)>& filter) {
  if (!filter) return;
  // Half the width in metres, so 10 nautical miles give 9260. Axis and length can follow later
  // because inFrame needs only the start.
  Corridor c{from, 0.0, 0.0, 0.0, width * 0.5 * units::METRES_PER_NAUTICAL_MILE};
  const irr::core::vector3d<double> v = inFrame(c, to);
  c.length = std::hypot(v.X, v.Z);
  // Rejects zero, NaN and infinite lengths before the division that makes the axis a unit vector.
  if (!(c.length > 0.0) || !std::isfinite(c.length)) return;
  c.axisX = v.X / c.length;
  c.axisZ = v.Z / c.length;
  std::vector<int> leaves;
  findLeafesCloseToCorridor(*this, ROOT, c, leaves);
  for (const int leafIndex : leaves) {
    auto* leaf = static_cast<AreaLeaf*>(getArea(leafIndex));
    for (size_t i = 0; i < leaf->elements.size(); ++i) {
      const int index = leaf->elements[i];
      // The filter runs before getChartElement, so rejected elements cost no load.
      if (!filter(index, leaf->getSummary(i))) continue;
      IChartElement* element = getChartElement(index);
      if (!element) continue;
      const irr::core::vector3d<double> p = inFrame(c, element->getPosition());
      const double t = p.X * c.axisX + p.Z * c.axisZ;
      // The start belongs to the corridor and the end does not.
      if (!(t >= 0.0 && t < c.length)) continue;
      const double d = std::hypot(p.X, p.Z);
      // Pythagoras: an element 5000 m from the start and 4000 m along the axis lies 3000 m off it.
      const double crossTrack = std::sqrt(std::max(0.0, d * d - t * t));
      // Keyed by element index, so an element met in several leaves keeps one entry, and an entry
      // already in the caller's map is overwritten.
      if (crossTrack < c.halfWidth) result[index] = {t, d, crossTrack};
    }
  }
}
