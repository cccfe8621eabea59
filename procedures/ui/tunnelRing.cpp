/*
 * Generates the tunnel's square frame in a temporary mesh buffer and copies its vertices and
 * indices, in unchanged order, into the returned part.
 */
#include "tunnelRing.h"

#include "meshUtils.h"

TunnelMeshPart makeTunnelRing() {
  irr::scene::CMeshBuffer<irr::video::S3DVertex> buffer;
  addTorusToMeshbuffer(&buffer, 12, 4, 0.005, 1.0, true, irr::video::SColor(255, 255, 255, 255));
  TunnelMeshPart ring;
  for (irr::u32 i = 0; i < buffer.Vertices.size(); ++i) ring.vertices.push_back(buffer.Vertices[i]);
  for (irr::u32 i = 0; i < buffer.Indices.size(); ++i) ring.indices.push_back(buffer.Indices[i]);
  return ring;
}
