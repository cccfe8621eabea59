#ifndef VANTREL_TERRAINMESH_H
#define VANTREL_TERRAINMESH_H

#include <S3DVertex.h>
#include <aabbox3d.h>

#include <cstdint>
#include <vector>

// A terrain mesh as plain buffers, which the terrain thread rewrites and the main thread hands to
// whatever draws it: triangles of 16-bit indices over vertices in the local flat frame of the
// mesh's centre (x east, y height above sea level, z north; metres), with upward normals, opaque
// white colours and texture coordinates measured from the grid origin in units of 100 grid steps.
// Each build fills a fresh mesh made by createActiveTerrainMesh or createWideTerrainMesh; builds
// change vertex data and the box, never the indices.
struct TerrainMesh {
  std::vector<irr::video::S3DVertex> vertices;
  std::vector<uint16_t> indices;
  irr::core::aabbox3df box;
  // Counts the builds of meshes of its kind, so a drawer can tell that its copy is stale.
  unsigned int version = 0;
};

#endif
