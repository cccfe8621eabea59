#ifndef VANTREL_LINEINTERSECTION_H
#define VANTREL_LINEINTERSECTION_H

#include <line2d.h>

// Where two lines meet, by the engine's parametric rule in double precision: a denominator within
// 1e-6 of 0 means parallel lines; lines that are also coincident meet at a common end point, else
// at the middle of their overlapping part, and not at all when disjoint. With checkOnlySegments the
// point must lie on both segments; without, the lines are infinite. The point is computed on the
// second line. False when they do not meet; out is then unchanged.
bool intersectLines(const irr::core::line2d<double>& a, const irr::core::line2d<double>& b,
                    irr::core::vector2d<double>& out, bool checkOnlySegments);

#endif
