/*
 * Samples terrain heights at a profile's positions and, in resumable slices, finds which stretches
 * of those positions lie inside which airspaces. The fill collects the leaf areas around the
 * positions, walks their elements, projects a candidate's outline into a flat frame and tests the
 * positions against it, appending runs to crossings. Cursors kept in the object let a slice stop
 * on its time budget and the next one go on from there. finishAirspaceFill comes last because it
 * drops the areas still to be walked.
 */
#include "PointCall.h"

#include "AirspaceElement.h"
#include "AreaLeaf.h"
#include "AreaNode.h"
#include "IChartElementSource.h"
#include "ITerrainNode.h"
#include "mathUtils.h"
#include "timing.h"

#include <algorithm>
#include <cmath>

using Point = irr::core::vector2d<double>;

namespace {

constexpr size_t POLYGON_RESERVE = 1024;
constexpr double LARGE_AIRSPACE_AREA = 134511250000;
constexpr size_t LARGE_AIRSPACE_POINTS = 2000;
constexpr int LOWEST_CHECKED_BOTTOM = 9999;
constexpr int TRAFFIC_PATTERN_CLASS = 11;
constexpr double WHOLE_FILL_BUDGET = 300;
constexpr double SAME_CROSSING = 2;
constexpr int ATTEMPTS = 5;
constexpr int VOTES_INSIDE = 3;
constexpr uint32_t CHECK_EVERY = 10;

double cross(const Point& a, const Point& b) { return a.X * b.Y - a.Y * b.X; }

// Where the segments p..p+r and q..q+s meet, ends included; parallel ones never do.
bool meet(const Point& p, const Point& r, const Point& q, const Point& s, Point& at) {
  // Solves p + r*t = q + s*u by cross products. For p (0,0), r (4,0), q (2,-1), s (0,2): d is 8, t
  // and u are both 4/8, so the segments meet at (2,0).
  const double d = cross(r, s);
  if (d == 0) return false;
  const double t = cross(q - p, s) / d, u = cross(q - p, r) / d;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  at = p + r * t;
  return true;
}

// Walks the area tree down from index; an area that is null or does not hold the position ends its
// branch. The set keeps a leaf once however many positions fall into it.
void hlp_findAreas(int index, IChartElementSource* chart, const ChartPosition& position, std::set<int>& found) {
  IArea* area = chart->getArea(index);
  if (!area || !area->isInside(position)) return;
  if (area->isLeaf()) {
    found.insert(index);
    return;
  }
  for (const int child : static_cast<AreaNode*>(area)->children) hlp_findAreas(child, chart, position, found);
}

bool irrelevant(const AirspaceFillServices& services, const std::string& name) {
  return services.isIrrelevantAirspace && services.isIrrelevantAirspace(name);
}

}  // namespace

// The local flat frame of an airspace: origin at its first vertex, sized by its box.
struct PointCall::Frame {
  // Needs at least one vertex, which examineElement ensures by returning early for fewer than
  // three. origin and size must be set before the body, since at() uses both.
  explicit Frame(const AirspaceElement& airspace)
      : origin(airspace.vertices.front()), size(calcDistance2(airspace.bbNorthWest, airspace.bbSouthEast)) {
    diagonal = (at(airspace.bbNorthWest) - at(airspace.bbSouthEast)).getLength();
  }
  Point at(const ChartPosition& place) const {
    const irr::core::vector3d<double> v = ChartPosition2Vector3df64(origin, place, 0, size);
    return {v.X, v.Z};
  }
  ChartPosition origin;
  double size;
  double diagonal = 0;
};

PointCall::PointCall(ITerrainPointCallback* callback, unsigned int count, double sampleArea, double profileLength)
    : callback(callback),
      count(count),
      positions(count, ChartPosition{0, 0}),
      markers(count, 0),
      routeAltitudes(count, 0.0f),
      heights(count, 0.0f),
      sampleArea(sampleArea),
      profileLength(profileLength),
      areaPosition(areas.end()) {}

// The extremes start the wrong way round so that the first ordinary height replaces both; with a
// count of 0 they stay that way.
void PointCall::serve(ITerrainNode* root) {
  maxHeight = -10000;
  minHeight = 10000;
  const double density = 1 / sampleArea;
  for (unsigned int i = 0; i < count; ++i) {
    const float height = root->getHeight(positions[i], density, true, true);
    maxHeight = std::max(maxHeight, height);
    minHeight = std::min(minHeight, height);
    heights[i] = height;
  }
}

std::set<int> PointCall::findAreas(IChartElementSource* chart) const {
  std::set<int> found;
  if (!chart) return found;
  for (const ChartPosition& position : positions) hlp_findAreas(0, chart, position, found);
  return found;
}

void PointCall::prepareAirspaceFill(const AirspaceFillServices& services) {
  filled = true;
  areas = findAreas(services.chart);
  if (polygon.capacity() != POLYGON_RESERVE) {
    std::vector<Point> kept(polygon.begin(), polygon.begin() + static_cast<long>(std::min(polygon.size(), POLYGON_RESERVE)));
    kept.reserve(POLYGON_RESERVE);
    polygon.swap(kept);
  }
  areaPosition = areas.begin();
  areaRestart = true;
  elementPosition = 0;
  currentAirspace = -1;
  outlineCursor = 0;
  pointCursor = 0;
  runOpen = false;
  fillFinished = false;
}

bool PointCall::outOfTime() const { return getSecs() - fillStart > budget; }

bool PointCall::continueAirspaceFill(const AirspaceFillServices& services, double budgetSeconds) {
  if (fillFinished) return true;
  if (!filled) prepareAirspaceFill(services);
  fillStart = getSecs();
  budget = budgetSeconds;
  for (; areaPosition != areas.end(); ++areaPosition) {
    IArea* area = services.chart ? services.chart->getArea(*areaPosition) : nullptr;
    if (!area || !area->isLeaf()) {
      areaRestart = true;
      continue;
    }
    // Set when a new leaf begins and clear when a slice resumes within one, so elementPosition
    // survives the pause.
    if (areaRestart) {
      elementPosition = 0;
      areaRestart = false;
    }
    auto* leaf = static_cast<AreaLeaf*>(area);
    while (elementPosition < leaf->elements.size()) {
      // An element has three summary bytes: element 4 uses bytes 12 to 14 and needs at least 15 in
      // staticData. A null summary makes examineElement skip it.
      const size_t summaryEnd = 3 * elementPosition + 3;
      const unsigned char* summary =
          summaryEnd <= leaf->staticData.size() ? leaf->staticData.data() + 3 * elementPosition : nullptr;
      const Step step = examineElement(services, leaf->elements[elementPosition], summary);
      if (step == Step::OUT_OF_TIME) return false;
      if (step == Step::CHECKED) {
        currentAirspace = -1;
        // Returns without advancing elementPosition. The next slice meets the same element again,
        // but a finished airspace is in examined and currentAirspace is -1, so it comes back as
        // CHECKED without a second set of crossings.
        if (outOfTime()) return false;
      }
      ++elementPosition;
    }
    areaRestart = true;
  }
  fillFinished = true;
  return true;
}

PointCall::Step PointCall::examineElement(const AirspaceFillServices& services, int index,
                                          const unsigned char* summary) {
  if (!summary || (summary[0] & 0x3f) != IChartElement::AIRSPACE) return Step::CHECKED;
  const int classIndex = readStaticAirspaceClass(summary);
  if (classIndex == TRAFFIC_PATTERN_CLASS ||
      irrelevant(services, AirspaceElement::staticAirspaceClassNames[classIndex])) {
    return Step::CHECKED;
  }
  // An airspace listed in several leaves is examined once. One interrupted by the budget is
  // already in the set too, and currentAirspace lets it through to resume.
  if (examined.count(index) && index != currentAirspace) return Step::CHECKED;
  examined.insert(index);
  IChartElement* element = services.chart->getChartElement(index);
  if (!element) return Step::NEXT;
  if (element->getType() != IChartElement::AIRSPACE) return Step::CHECKED;
  const auto& airspace = *static_cast<AirspaceElement*>(element);
  if (airspace.bbArea > LARGE_AIRSPACE_AREA && airspace.vertices.size() > LARGE_AIRSPACE_POINTS &&
      (airspace.airspaceClass == "G" ||
       (airspace.top != AirspaceElement::NO_LIMIT && airspace.topReference == AirspaceElement::AGL) ||
       airspace.bottom > LOWEST_CHECKED_BOTTOM)) {
    return Step::NEXT;
  }
  if (airspace.vertices.size() < 3) return Step::NEXT;
  if (airspace.airspaceClass == "TP" || irrelevant(services, airspace.airspaceClass)) return Step::CHECKED;
  return examineAirspace(index, Frame(airspace), airspace.vertices);
}

PointCall::Step PointCall::examineAirspace(int index, const Frame& frame, const std::vector<ChartPosition>& outline) {
  const auto n = static_cast<uint32_t>(outline.size());
  // A new airspace resets the cursors, one paused in its outline goes on projecting from
  // outlineCursor, and one paused among the positions takes neither branch and keeps its polygon,
  // box and open run.
  if (index != currentAirspace) {
    polygon.resize(n);
    // Vertex 0 is the frame's origin, so it and the starting box are zero and projection begins at
    // vertex 1.
    polygon[0] = Point(0, 0);
    outlineBox[0] = outlineBox[2] = 0;
    outlineBox[1] = outlineBox[3] = 0;
    outlineCursor = 1;
    pointCursor = 0;
    runOpen = false;
  } else if (outlineCursor < n) {
    runOpen = false;
    pointCursor = 0;
  }
  for (; outlineCursor < n; ++outlineCursor) {
    const Point p = frame.at(outline[outlineCursor]);
    polygon[outlineCursor] = p;
    outlineBox[0] = std::min(outlineBox[0], p.X);
    outlineBox[1] = std::min(outlineBox[1], p.Y);
    outlineBox[2] = std::max(outlineBox[2], p.X);
    outlineBox[3] = std::max(outlineBox[3], p.Y);
    if (outlineCursor % CHECK_EVERY == 0 && outOfTime()) {
      // The return skips the loop's own increment, so the vertex just stored is stepped past here.
      ++outlineCursor;
      currentAirspace = index;
      return Step::OUT_OF_TIME;
    }
  }
  for (; pointCursor < count; ++pointCursor) {
    const Point v = frame.at(positions[pointCursor]);
    const bool in = v.X >= outlineBox[0] && v.Y >= outlineBox[1] && v.X <= outlineBox[2] && v.Y <= outlineBox[3] &&
                    polygon.size() > 2 && inside(v, frame.diagonal);
    // With ten positions, 3 to 6 inside give first 3 and end 7; 8 and 9 inside give first 8 and
    // end 10. Leaving and re-entering gives two crossings.
    if (in && !runOpen) {
      // One end rule for every run: the position after its last one inside (count when it stays).
      crossings.push_back({index, pointCursor, count});
      runOpen = true;
    } else if (!in && runOpen) {
      crossings.back().end = pointCursor;
      runOpen = false;
    }
    // pointCursor is not advanced, so the next slice tests this position again; runOpen already
    // matches the result, so no crossing is opened or closed twice.
    if (pointCursor % CHECK_EVERY == 0 && outOfTime()) {
      currentAirspace = index;
      return Step::OUT_OF_TIME;
    }
  }
  return Step::CHECKED;
}

// Five rays from the point to far points beyond five of the outline's edges; inside when three of
// them cross the outline an odd number of times. Crossings within 2 m of each other on
// neighbouring edges count once, so a ray through a vertex counts once.
bool PointCall::inside(const Point& v, double diagonal) const {
  const size_t n = polygon.size();
  int votes = 0;
  for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
    // Spreads the chosen edges over the outline: 12 vertices give 0, 2, 4, 7 and 9.
    const size_t x = static_cast<size_t>(attempt) * n / ATTEMPTS;
    const Point& vertex = polygon[x];
    const Point& previous = polygon[(x + n - 1) % n];
    const Point d = vertex - previous;
    const double length = d.getLength();
    const Point m = length > 0 ? Point(d.Y, -d.X) / length : Point(0, 0);
    const Point far = previous - m * diagonal;
    const Point ray = far * 2 - v - v;
    int crossingCount = 0;
    bool previousHit = false, firstHit = false;
    Point previousAt, firstAt;
    for (size_t i = 1; i <= n; ++i) {
      const Point& a = polygon[i - 1];
      Point at;
      const bool hit = meet(v, ray, a, polygon[i % n] - a, at);
      if (hit && !(previousHit && (at - previousAt).getLength() <= SAME_CROSSING)) ++crossingCount;
      if (hit && i == 1) {
        firstHit = true;
        firstAt = at;
      }
      // The last edge ends where the first begins, so a ray through vertex 0 hits both; the pair
      // is reduced to one crossing here.
      if (hit && i == n && firstHit && (at - firstAt).getLength() < SAME_CROSSING) --crossingCount;
      previousHit = hit;
      if (hit) previousAt = at;
    }
    if (crossingCount % 2 != 0 && ++votes >= VOTES_INSIDE) return true;
  }
  return false;
}

void PointCall::finishAirspaceFill() {
  areas.clear();
  examined.clear();
  std::vector<Point>().swap(polygon);
  areaRestart = true;
  areaPosition = areas.end();
}

void PointCall::fillAirspaceList(const AirspaceFillServices& services) {
  if (filled) return;
  prepareAirspaceFill(services);
  if (!fillFinished) continueAirspaceFill(services, WHOLE_FILL_BUDGET);
  finishAirspaceFill();
}

void PointCall::spliceFilledAirspaces(PointCall* other) {
  if (!other->fillFinished) return;
  filled = other->filled;
  crossings.clear();
  // Moves the list nodes, leaving other without crossings. Crossings hold position indexes, so
  // both calls need the same positions.
  crossings.splice(crossings.end(), other->crossings);
  areas.clear();
  areas.swap(other->areas);
  // After the clear and the swap the stored iterators no longer belong to their own object's set,
  // so both walks are reset.
  for (PointCall* call : {this, other}) {
    call->areaPosition = call->areas.end();
    call->areaRestart = true;
    call->elementPosition = 0;
    call->currentAirspace = -1;
  }
  fillFinished = true;
}
