#ifndef VANTREL_SHAPES2D_H
#define VANTREL_SHAPES2D_H

// Geometry of the 2D drawer's shapes in viewport pixels (y down): point lists and the vertices and
// indices of outline bands and rounded rectangles. Nothing here draws.

#include <CMeshBuffer.h>
#include <S3DVertex.h>
#include <SColor.h>
#include <irrArray.h>
#include <rect.h>
#include <vector2d.h>

using Points2D = irr::core::array<irr::core::vector2d<float>>;
using MeshBuffer2D = irr::scene::CMeshBuffer<irr::video::S3DVertex>;

// Vertices one 16-bit indexed buffer can address.
constexpr irr::u32 MAX_2D_VERTICES = 65536;

// A vertex of 2D drawing: the position at z 1, facing the camera.
irr::video::S3DVertex vertex2D(const irr::core::vector2d<float>& position, irr::video::SColor colour,
                               const irr::core::vector2d<float>& texCoord);

// Cuts corners sharper than 90 degrees so that the outer edge of a band of this width does not shoot
// out: each such corner gets a point on either side of it.
void preprocessPoly(const Points2D& input, Points2D& output, float width, float ratio, bool closed);

// Fills the buffer's vertices and indices with the band along already preprocessed points (material
// untouched). Leaves the buffer empty and returns false for fewer than two points or when the band
// would need more than MAX_2D_VERTICES vertices.
bool buildOutlineBand(MeshBuffer2D& buffer, const Points2D& points, irr::video::SColor colour, float width,
                      float textureScale, bool closed, float ratio, bool continuous);

// Removes points that add less than the tolerance to the shape, in place.
void optimizePolygon(Points2D& points, float tolerance, bool closed);

// Points of a circle, starting at its top and running counter-clockwise on the screen; none for fewer
// than three segments.
void calcCirclePoints(Points2D& points, irr::core::vector2d<float> centre, float radius, irr::s32 segments);

// Points of an arc from start to end degrees (0 left of the centre, 90 above it), at most largestStep
// apart. Leaves the list empty and returns false for a step that is not positive, angles that are not
// finite, or more points than a buffer can hold.
bool calcArcPoints(Points2D& points, irr::core::vector2d<float> centre, float radius, float start, float end,
                   float largestStep);

// Outline of a bar with semicircular ends inside the rectangle, cut off flat at xLimit: always 360 points.
void calcRoundLoadingBar(Points2D& points, const irr::core::rect<irr::s32>& rect, float xLimit);

// The nine-patch of a rectangle with corners: 16 vertices and 54 indices around the inner rectangle,
// corners of cornerSize pixels showing the texture's cornerTextureSize squares.
void buildRectWithCorner(MeshBuffer2D& buffer, const irr::core::rect<float>& inner, float cornerTextureSize,
                         float cornerSize, irr::video::SColor colour);

#endif
