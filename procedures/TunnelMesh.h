#ifndef VANTREL_TUNNELMESH_H
#define VANTREL_TUNNELMESH_H

#include "ChartPosition.h"

#include <S3DVertex.h>
#include <aabbox3d.h>

#include <cstdint>
#include <vector>

// Vertices and 16-bit triangle indices, with their bounding box.
struct TunnelMeshPart {
  std::vector<irr::video::S3DVertex> vertices;
  std::vector<uint16_t> indices;
  irr::core::aabbox3df box;

  void clear() {
    vertices.clear();
    indices.clear();
    box.reset(0, 0, 0);
  }
};

// The tunnel of rectangles along the course as plain buffers, in the local flat frame of the
// position it was built at (x east, y altitude above sea level, z north; metres): the forward part
// ahead of the aircraft and along the rest of the course, the backward part behind it.
struct TunnelMesh {
  TunnelMeshPart forward;
  TunnelMeshPart backward;
  ChartPosition origin{0, 0};
  float altitude = 0.0f;
  // Counts the builds, so that a drawer can tell that its copy is stale.
  unsigned int version = 0;
};

#endif
