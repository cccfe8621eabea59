#ifndef VANTREL_TRIANGULATE_H
#define VANTREL_TRIANGULATE_H

#include <irrArray.h>
#include <vector2d.h>

// Ear-clipping triangulation of simple polygons given as their corners in order (not closed).
class Triangulate {
 public:
  using Contour = irr::core::array<irr::core::vector2d<float>>;

  // Appends three points per triangle to result, within its existing capacity: the caller clears it and
  // reserves 3 * (n - 2) points. False for fewer than three corners, for a polygon that cannot be finished
  // (self-intersecting or degenerate) and when the capacity runs out; triangles found so far stay.
  static bool Process(const Contour& contour, Contour& result);

  // Signed area; positive for a counter-clockwise polygon in a y-up view.
  static float Area(const Contour& contour);

  // True when P lies inside triangle ABC or on one of its edges (ABC counter-clockwise).
  static bool InsideTriangle(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Px, float Py);

  // True when the corners V[u], V[v], V[w] form an ear of the n remaining corners listed in V.
  static bool Snip(const Contour& contour, int u, int v, int w, int n, const int* V);
};

// True when p lies strictly inside triangle abc by a small margin; points on or near an edge are outside.
bool isPointInTriangle(irr::core::vector2d<float> p, irr::core::vector2d<float> a, irr::core::vector2d<float> b,
                       irr::core::vector2d<float> c);

// Cohen-Sutherland outcode of a point against a rectangle: 1 for x < xmin, 2 for x > xmax, 4 for y < ymin,
// 8 for y > ymax; 0 inside.
int ComputeOutCode(int x, int y, const int& xmin, const int& xmax, const int& ymin, const int& ymax);

// Cuts the line to the rectangle. False when no part of it lies inside; otherwise true with the end
// points moved onto the rectangle.
bool clipline(int& x0, int& y0, int& x1, int& y1, const int& xmin, const int& xmax, const int& ymin,
              const int& ymax);

#endif
