#ifndef VANTREL_MESHUTILS_H
#define VANTREL_MESHUTILS_H

#include <CMeshBuffer.h>
#include <S3DVertex.h>
#include <SColor.h>
#include <matrix4.h>

// Builders that append simple shapes to 16-bit indexed mesh buffers. Each grows a buffer's arrays at most
// once, to the exact size needed, and marks the buffer changed. A shape that would push the buffer past
// the 65536 vertices its indices can reach is not appended.

// A flat disc of the given radius in the x-z plane around the origin, facing +y: one centre vertex and
// `segments` rim vertices, one triangle per segment.
void addCircleToMeshBuffer(irr::scene::CMeshBuffer<irr::video::S3DVertex>* buffer, double radius,
                           unsigned int segments, irr::video::SColor color);

// A ring of round tube in the x-y plane around the z axis: tubePoints around the tube, ringSegments
// around the ring (4 segments make a square frame with sides parallel to the axes). With normalise the
// ring's centre line spans exactly 1 along y.
void addTorusToMeshbuffer(irr::scene::CMeshBuffer<irr::video::S3DVertex>* buffer, unsigned int tubePoints,
                          unsigned int ringSegments, double tubeRadius, double ringRadius, bool normalise,
                          irr::video::SColor color);

// Appends the source's vertices (positions transformed by the matrix, normals only rotated) and its
// indices to the destination.
void meshbuffercpy(irr::scene::CMeshBuffer<irr::video::S3DVertex>* destination,
                   irr::scene::CMeshBuffer<irr::video::S3DVertex>* source,
                   const irr::core::CMatrix4<float>& transform);

#endif
