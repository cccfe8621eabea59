#include "lineIntersection.h"

#include <cmath>

using irr::core::line2d;
using irr::core::vector2d;
using Point = vector2d<double>;

namespace {

constexpr double TOLERANCE = 0.000001;

bool nearZero(double v) { return std::fabs(v) <= TOLERANCE; }

// All four ends lie beyond the first segment's two ends on one side of one axis.
bool disjoint(const line2d<double>& a, const line2d<double>& b) {
  const auto beyond = [&](auto coordinate, auto compare) {
    return compare(coordinate(b.start), coordinate(a.start)) && compare(coordinate(b.end), coordinate(a.start)) &&
           compare(coordinate(b.start), coordinate(a.end)) && compare(coordinate(b.end), coordinate(a.end));
  };
  const auto x = [](const Point& p) { return p.X; };
  const auto y = [](const Point& p) { return p.Y; };
  const auto greater = [](double u, double v) { return u > v; };
  const auto less = [](double u, double v) { return u < v; };
  return beyond(x, greater) || beyond(y, greater) || beyond(x, less) || beyond(y, less);
}

// Of the four ends, the one beyond the other three in x or y (largest, or smallest with
// largest false), skipping the one already taken.
Point outermost(const Point (&ends)[4], bool largest, const Point* skip) {
  for (int i = 0; i < 4; ++i) {
    const Point& p = ends[i];
    if (skip && p == *skip) continue;
    bool beyondX = true, beyondY = true;
    for (int j = 0; j < 4; ++j) {
      if (j == i) continue;
      beyondX = beyondX && (largest ? p.X > ends[j].X : p.X < ends[j].X);
      beyondY = beyondY && (largest ? p.Y > ends[j].Y : p.Y < ends[j].Y);
    }
    if (beyondX || beyondY) return p;
  }
  return ends[3];
}

// Coincident segments that overlap: the middle of the two ends that are not outermost.
Point middleOfOverlap(const line2d<double>& a, const line2d<double>& b) {
  const Point ends[4] = {a.start, a.end, b.start, b.end};
  const Point maxp = outermost(ends, true, nullptr);
  const Point minp = outermost(ends, false, &maxp);
  Point sum(0, 0);
  for (const Point& p : ends) {
    if (p != maxp && p != minp) sum += p;
  }
  return Point(sum.X / 2, sum.Y / 2);
}

bool coincident(const line2d<double>& a, const line2d<double>& b, Point& out) {
  if (b.start == a.start || b.end == a.start) {
    out = a.start;
  } else if (b.end == a.end || b.start == a.end) {
    out = a.end;
  } else if (disjoint(a, b)) {
    return false;
  } else {
    out = middleOfOverlap(a, b);
  }
  return true;
}

}  // namespace

bool intersectLines(const line2d<double>& a, const line2d<double>& b, Point& out, bool checkOnlySegments) {
  const Point da = a.end - a.start;
  const Point db = b.end - b.start;
  const Point w = a.start - b.start;
  const double denominator = db.Y * da.X - db.X * da.Y;
  const double numeratorA = db.X * w.Y - db.Y * w.X;
  const double numeratorB = da.X * w.Y - da.Y * w.X;
  if (nearZero(denominator)) {
    // Parallel; coincident when both numerators vanish too.
    if (!nearZero(numeratorA) || !nearZero(numeratorB)) return false;
    return coincident(a, b, out);
  }
  const double ua = numeratorA / denominator;
  const double ub = numeratorB / denominator;
  if (checkOnlySegments && (ua < 0.0 || ua > 1.0 || ub < 0.0 || ub > 1.0)) return false;
  out.set(b.start.X + ub * db.X, b.start.Y + ub * db.Y);
  return true;
}
