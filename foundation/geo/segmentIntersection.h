#ifndef VANTREL_SEGMENTINTERSECTION_H
#define VANTREL_SEGMENTINTERSECTION_H

#include <line2d.h>

// Where two bounded segments meet. Each end may be missed by 1e-6 of its segment's length, so a
// line through a shared vertex meets both edges despite rounding. Segments on one line meet where
// they overlap: out is the middle of the overlapping part (the one shared point when they only
// touch). A segment of zero length is a point, which meets a segment it lies on. False when they do
// not meet; out is then unchanged.
bool intersectSegments(const irr::core::line2d<float>& a, const irr::core::line2d<float>& b,
                       irr::core::vector2d<float>& out);

#endif
