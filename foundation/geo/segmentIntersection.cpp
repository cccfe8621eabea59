#include "segmentIntersection.h"

#include <algorithm>
#include <cmath>

using irr::core::line2d;
using irr::core::vector2d;

namespace {

// Share of a segment's length by which its ends may be missed, and by which a point may lie beside
// its line and still count as on it.
constexpr double TOLERANCE = 1e-6;
// Sine of the largest angle between two segments that still counts as parallel.
constexpr double PARALLEL_SINE = 1e-9;

struct PlaneVec {
  double x, y;
};

PlaneVec operator-(PlaneVec a, PlaneVec b) { return {a.x - b.x, a.y - b.y}; }
double cross(PlaneVec a, PlaneVec b) { return a.x * b.y - a.y * b.x; }
double dot(PlaneVec a, PlaneVec b) { return a.x * b.x + a.y * b.y; }
PlaneVec toPlaneVec(const vector2d<float>& p) { return {p.X, p.Y}; }

bool withinUnit(double t) { return t >= -TOLERANCE && t <= 1.0 + TOLERANCE; }

void setPoint(vector2d<float>& out, PlaneVec start, PlaneVec direction, double t) {
  out.set(static_cast<float>(start.x + t * direction.x), static_cast<float>(start.y + t * direction.y));
}

// The other segment (or point) against the segment from start along direction, on whose line it lies.
bool overlapOnLine(PlaneVec start, PlaneVec direction, PlaneVec otherStart, PlaneVec otherEnd, vector2d<float>& out) {
  const double length2 = dot(direction, direction);
  double t0 = dot(otherStart - start, direction) / length2;
  double t1 = dot(otherEnd - start, direction) / length2;
  if (t0 > t1) std::swap(t0, t1);
  const double from = std::max(t0, 0.0);
  const double to = std::min(t1, 1.0);
  if (from > to + TOLERANCE) return false;
  setPoint(out, start, direction, (from + std::max(from, to)) / 2.0);
  return true;
}

}  // namespace

bool intersectSegments(const line2d<float>& a, const line2d<float>& b, vector2d<float>& out) {
  PlaneVec p = toPlaneVec(a.start), r = toPlaneVec(a.end) - p;
  PlaneVec q = toPlaneVec(b.start), s = toPlaneVec(b.end) - q;
  // The longer one is the reference of the degenerate cases.
  if (dot(s, s) > dot(r, r)) {
    std::swap(p, q);
    std::swap(r, s);
  }
  const double lengthR2 = dot(r, r);
  if (lengthR2 == 0.0) {
    // Two points.
    if (p.x != q.x || p.y != q.y) return false;
    setPoint(out, p, r, 0.0);
    return true;
  }
  const double denominator = cross(r, s);
  if (std::fabs(denominator) <= PARALLEL_SINE * std::sqrt(lengthR2 * dot(s, s))) {
    // Parallel, or s is a point: they meet only when q lies on the line of r.
    if (std::fabs(cross(q - p, r)) > TOLERANCE * lengthR2) return false;
    return overlapOnLine(p, r, q, PlaneVec{q.x + s.x, q.y + s.y}, out);
  }
  const double ta = cross(q - p, s) / denominator;
  const double tb = cross(q - p, r) / denominator;
  if (!withinUnit(ta) || !withinUnit(tb)) return false;
  setPoint(out, p, r, ta);
  return true;
}
