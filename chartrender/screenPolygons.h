#ifndef VANTREL_SCREENPOLYGONS_H
#define VANTREL_SCREENPOLYGONS_H

#include "ChartPosition.h"
#include "shapes2D.h"

#include <line2d.h>

#include <vector>

class IMap2D;

// Element outlines in screen pixels, and the tests on them that the renderers of areas share.

// The position as a pixel of the map's panel or tile.
irr::core::vector2d<float> screenPointOf(IMap2D* map, const ChartPosition& position, bool toRTT);
// The positions as pixels of the map's panel or tile, into points (which keep their capacity).
void toScreenPoints(IMap2D* map, const std::vector<ChartPosition>& positions, bool toRTT, Points2D& points);

// Whether the box from northWest to southEast meets the frame [0, width] x [0, height]: in each
// axis one corner lies within the frame's range, or the box spans the whole range.
bool screenBoxMeetsFrame(irr::core::vector2d<float> northWest, irr::core::vector2d<float> southEast, float width,
                         float height);

// Whether the pixel lies in the box from northWest to southEast, edges included.
bool isWithinScreenBox(irr::core::vector2d<float> northWest, irr::core::vector2d<float> southEast,
                       const irr::core::vector2d<int>& pixel);

// How often the segment crosses the closed polygon's outline; two crossings within 2 pixels on
// neighbouring edges (the segment passing their shared vertex) count once.
int countRayCrossings(const Points2D& polygon, const irr::core::line2d<float>& ray);

// Whether the point lies inside the closed polygon, by three rays from it that leave the outline
// one diagonal (of the polygon's screen box) away from three edges spread over it: two rays of
// three with an odd number of crossings decide. A ray through a vertex crosses the two edges
// there within 2 pixels of each other and counts once. Polygons of two points or fewer have no
// inside.
bool isInsideScreenPolygon(const Points2D& polygon, irr::core::vector2d<float> point, float diagonal);

// Whether the closed polygon reaches into the rectangle [0, width] x [0, height]: a vertex in it or
// an edge crossing its border. An area around the whole rectangle does not.
bool reachesIntoRectangle(const Points2D& polygon, float width, float height);

#endif
