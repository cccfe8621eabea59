#include "Triangulate.h"

#include <cstdint>
#include <vector>

namespace {

// Below this the corner is reflex or the three corners are almost collinear.
constexpr float EAR_EPSILON = 1e-10f;
// Margin by which a point must lie inside every edge of a triangle.
constexpr float EDGE_MARGIN = 1e-4f;

// Twice the signed area of triangle abc.
float cross(const irr::core::vector2d<float>& a, const irr::core::vector2d<float>& b,
            const irr::core::vector2d<float>& c) {
  return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

// Edge function of the edge u to v at q.
float edge(const irr::core::vector2d<float>& q, const irr::core::vector2d<float>& u,
           const irr::core::vector2d<float>& v) {
  return (q.X - u.X) * (v.Y - u.Y) - (v.X - u.X) * (q.Y - u.Y);
}

// True when p and the third corner lie on the same side of the edge u to v, both clear of its line.
bool sameSide(const irr::core::vector2d<float>& p, const irr::core::vector2d<float>& third,
              const irr::core::vector2d<float>& u, const irr::core::vector2d<float>& v) {
  const float ep = edge(p, u, v);
  const float et = edge(third, u, v);
  return (ep >= EDGE_MARGIN && et >= EDGE_MARGIN) || (ep <= -EDGE_MARGIN && et <= -EDGE_MARGIN);
}

}  // namespace

float Triangulate::Area(const Contour& contour) {
  const int n = static_cast<int>(contour.size());
  float area = 0.0f;
  for (int p = n - 1, q = 0; q < n; p = q++) {
    area += contour[p].X * contour[q].Y - contour[q].X * contour[p].Y;
  }
  return area * 0.5f;
}

bool Triangulate::InsideTriangle(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Px, float Py) {
  const float aCrossBp = (Cx - Bx) * (Py - By) - (Cy - By) * (Px - Bx);
  const float bCrossCp = (Ax - Cx) * (Py - Cy) - (Ay - Cy) * (Px - Cx);
  const float cCrossAp = (Bx - Ax) * (Py - Ay) - (By - Ay) * (Px - Ax);
  return aCrossBp >= 0.0f && bCrossCp >= 0.0f && cCrossAp >= 0.0f;
}

bool Triangulate::Snip(const Contour& contour, int u, int v, int w, int n, const int* V) {
  const irr::core::vector2d<float>& A = contour[V[u]];
  const irr::core::vector2d<float>& B = contour[V[v]];
  const irr::core::vector2d<float>& C = contour[V[w]];
  if (cross(A, B, C) < EAR_EPSILON) return false;
  for (int p = 0; p < n; ++p) {
    if (p == u || p == v || p == w) continue;
    const irr::core::vector2d<float>& P = contour[V[p]];
    if (InsideTriangle(A.X, A.Y, B.X, B.Y, C.X, C.Y, P.X, P.Y)) return false;
  }
  return true;
}

bool Triangulate::Process(const Contour& contour, Contour& result) {
  const int n = static_cast<int>(contour.size());
  if (n < 3) return false;

  // Walk the polygon counter-clockwise whatever its given orientation.
  std::vector<int> V(n);
  const bool counterClockwise = Area(contour) > 0.0f;
  for (int i = 0; i < n; ++i) V[i] = counterClockwise ? i : n - 1 - i;

  int nv = n;
  int attempts = 2 * nv;
  int v = nv - 1;
  while (nv > 2) {
    int u = v;
    if (u >= nv) u = 0;
    v = u + 1;
    if (v >= nv) v = 0;
    int w = v + 1;
    if (w >= nv) w = 0;

    if (!Snip(contour, u, v, w, nv, V.data())) {
      if (--attempts <= 0) return false;  // not a simple polygon
      continue;
    }
    // The result is filled within its capacity only: it is never grown here.
    if (result.allocated_size() - result.size() < 3) return false;
    result.push_back(contour[V[u]]);
    result.push_back(contour[V[v]]);
    result.push_back(contour[V[w]]);
    V.erase(V.begin() + v);
    --nv;
    attempts = 2 * nv;
  }
  return true;
}

bool isPointInTriangle(irr::core::vector2d<float> p, irr::core::vector2d<float> a, irr::core::vector2d<float> b,
                       irr::core::vector2d<float> c) {
  return sameSide(p, c, a, b) && sameSide(p, a, b, c) && sameSide(p, b, c, a);
}

int ComputeOutCode(int x, int y, const int& xmin, const int& xmax, const int& ymin, const int& ymax) {
  int code = 0;
  if (x < xmin) {
    code |= 1;
  } else if (x > xmax) {
    code |= 2;
  }
  if (y < ymin) {
    code |= 4;
  } else if (y > ymax) {
    code |= 8;
  }
  return code;
}

namespace {

// The coordinate of the line's crossing with a clip edge; 64-bit so far-off end points cannot overflow.
// The ratio lies in [0, 1], so the result lies between from and to.
int crossing(int from, int to, int edgeValue, int edgeFrom, int edgeTo) {
  const int64_t num = (static_cast<int64_t>(to) - from) * (static_cast<int64_t>(edgeValue) - edgeFrom);
  return static_cast<int>(from + num / (static_cast<int64_t>(edgeTo) - edgeFrom));
}

}  // namespace

bool clipline(int& x0, int& y0, int& x1, int& y1, const int& xmin, const int& xmax, const int& ymin,
              const int& ymax) {
  int c0 = ComputeOutCode(x0, y0, xmin, xmax, ymin, ymax);
  int c1 = ComputeOutCode(x1, y1, xmin, xmax, ymin, ymax);
  while (true) {
    if ((c0 | c1) == 0) return true;
    if ((c0 & c1) != 0) return false;

    const int c = c0 != 0 ? c0 : c1;
    int x;
    int y;
    if (c & 8) {
      y = ymax;
      x = crossing(x0, x1, ymax, y0, y1);
    } else if (c & 4) {
      y = ymin;
      x = crossing(x0, x1, ymin, y0, y1);
    } else if (c & 2) {
      x = xmax;
      y = crossing(y0, y1, xmax, x0, x1);
    } else {
      x = xmin;
      y = crossing(y0, y1, xmin, x0, x1);
    }
    if (c == c0) {
      x0 = x;
      y0 = y;
      c0 = ComputeOutCode(x0, y0, xmin, xmax, ymin, ymax);
    } else {
      x1 = x;
      y1 = y;
      c1 = ComputeOutCode(x1, y1, xmin, xmax, ymin, ymax);
    }
  }
}
