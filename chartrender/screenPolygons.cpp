#include "screenPolygons.h"

#include "IMap2D.h"
#include "segmentIntersection.h"

using irr::core::line2df;
using irr::core::vector2df;

namespace {

// Two crossings this close come from one pass of the ray through the vertex of two edges.
constexpr float SAME_VERTEX_PIXELS = 2.0f;

bool rangeMeetsFrame(float from, float to, float size) {
  return (0 <= from && from <= size) || (0 <= to && to <= size) || (from <= 0 && to >= size);
}

vector2df vertexAt(const Points2D& polygon, irr::u32 i) { return polygon[i % polygon.size()]; }

// The far end of the k-th ray (of three) from the point: as far beyond a spot one diagonal off the
// outline, at right angles to the edge that ends at the ray's anchor vertex, as the point lies before it.
vector2df rayEnd(const Points2D& polygon, irr::u32 k, vector2df point, float diagonal) {
  const irr::u32 n = polygon.size();
  const irr::u32 anchor = k * n / 3;
  const vector2df from = polygon[(anchor + n - 1) % n];
  vector2df direction = polygon[anchor] - from;
  if (direction.getLengthSQ() > 0) direction.normalize();
  const vector2df off = from + vector2df(-direction.Y, direction.X) * diagonal;
  return off * 2.0f - point;
}

}  // namespace

int countRayCrossings(const Points2D& polygon, const line2df& ray) {
  const irr::u32 n = polygon.size();
  int crossings = 0;
  bool previousHit = false;
  vector2df previous;
  for (irr::u32 i = 1; i <= n; ++i) {
    vector2df at;
    if (!intersectSegments(ray, line2df(polygon[i - 1], vertexAt(polygon, i)), at)) {
      previousHit = false;
      continue;
    }
    if (!previousHit || at.getDistanceFrom(previous) > SAME_VERTEX_PIXELS) ++crossings;
    previousHit = true;
    previous = at;
  }
  // The closing edge and the first edge meet at vertex 0.
  vector2df at;
  if (previousHit && intersectSegments(ray, line2df(polygon[0], vertexAt(polygon, 1)), at) &&
      at.getDistanceFrom(previous) <= SAME_VERTEX_PIXELS)
    --crossings;
  return crossings;
}

vector2df screenPointOf(IMap2D* map, const ChartPosition& position, bool toRTT) {
  return map->calcScreenCoordinatesf32(position.longitude, position.latitude, toRTT);
}

void toScreenPoints(IMap2D* map, const std::vector<ChartPosition>& positions, bool toRTT, Points2D& points) {
  points.set_used(0);
  if (points.allocated_size() < positions.size()) points.reallocate(static_cast<irr::u32>(positions.size()));
  for (const ChartPosition& p : positions) points.push_back(screenPointOf(map, p, toRTT));
}

bool screenBoxMeetsFrame(vector2df northWest, vector2df southEast, float width, float height) {
  return rangeMeetsFrame(northWest.X, southEast.X, width) && rangeMeetsFrame(northWest.Y, southEast.Y, height);
}

bool isWithinScreenBox(vector2df northWest, vector2df southEast, const irr::core::vector2d<int>& pixel) {
  return pixel.X >= northWest.X && pixel.X <= southEast.X && pixel.Y >= northWest.Y && pixel.Y <= southEast.Y;
}

bool isInsideScreenPolygon(const Points2D& polygon, vector2df point, float diagonal) {
  if (polygon.size() <= 2) return false;
  int votes = 0;
  for (irr::u32 k = 0; k < 3; ++k) {
    const int crossings = countRayCrossings(polygon, line2df(point, rayEnd(polygon, k, point, diagonal)));
    if (crossings % 2 == 1 && ++votes == 2) return true;
  }
  return false;
}

bool reachesIntoRectangle(const Points2D& polygon, float width, float height) {
  for (irr::u32 i = 0; i < polygon.size(); ++i) {
    const vector2df& p = polygon[i];
    if (p.X >= 0 && p.X <= width && p.Y >= 0 && p.Y <= height) return true;
  }
  const vector2df corners[4] = {{0, 0}, {0, height}, {width, height}, {width, 0}};
  for (int side = 0; side < 4; ++side) {
    const line2df border(corners[side], corners[(side + 1) % 4]);
    for (irr::u32 i = 0; i < polygon.size(); ++i) {
      vector2df at;
      if (intersectSegments(border, line2df(polygon[i], vertexAt(polygon, i + 1)), at)) return true;
    }
  }
  return false;
}
