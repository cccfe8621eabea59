#ifndef VANTREL_BOXINTERSECTION_H
#define VANTREL_BOXINTERSECTION_H

#include <rect.h>
#include <vector2d.h>

// The point where the ray from origin along direction leaves the box (screen coordinates, y
// downwards): the first edge it meets, testing left, bottom, right and top; the origin itself when
// it meets none (an origin outside that the ray misses, or no direction).
irr::core::vector2d<double> boxIntersection(const irr::core::rect<double>& box, irr::core::vector2d<double> origin,
                                            irr::core::vector2d<double> direction);

#endif
