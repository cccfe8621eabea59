#include "boxIntersection.h"

#include "lineIntersection.h"

#include <cmath>

using irr::core::line2d;
using irr::core::rect;
using irr::core::vector2d;

namespace {

// As the engine normalises: the squared length in single precision, a zero vector left as it is.
vector2d<double> normalized(vector2d<double> v) {
  const float squared = static_cast<float>(v.X * v.X + v.Y * v.Y);
  if (squared == 0.0f) return v;
  const float inverse = 1.0f / std::sqrt(squared);
  return vector2d<double>(v.X * inverse, v.Y * inverse);
}

}  // namespace

vector2d<double> boxIntersection(const rect<double>& box, vector2d<double> origin, vector2d<double> direction) {
  const vector2d<double> unit = normalized(direction);
  const double x1 = box.UpperLeftCorner.X, y1 = box.UpperLeftCorner.Y;
  const double x2 = box.LowerRightCorner.X, y2 = box.LowerRightCorner.Y;
  // Twice the diagonal leaves the box from any point inside it.
  const double reach = 2.0 * std::hypot(x2 - x1, y2 - y1);
  const line2d<double> ray(origin, origin + unit * reach);
  const line2d<double> edges[] = {
      {x1, y1, x1, y2},  // left
      {x1, y2, x2, y2},  // bottom
      {x2, y2, x2, y1},  // right
      {x2, y1, x1, y1},  // top
  };
  for (const line2d<double>& edge : edges) {
    vector2d<double> hit;
    if (intersectLines(ray, edge, hit, true)) return hit;
  }
  return origin;
}
