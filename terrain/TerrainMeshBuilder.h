#ifndef VANTREL_TERRAINMESHBUILDER_H
#define VANTREL_TERRAINMESHBUILDER_H

#include "ChartPosition.h"
#include "TerrainMesh.h"

#include <memory>

class ITerrainNode;

// The radius of the wide mesh's outermost extent, metres.
constexpr double WIDE_TERRAIN_RANGE = 10258245.76766247;
// Half the side of the active mesh, metres.
constexpr double ACTIVE_MESH_RADIUS = 10000;

// A square grid of sampleAmount by sampleAmount vertices whose triangles come farthest from the
// centre first, so that the nearest are drawn last.
std::unique_ptr<TerrainMesh> createActiveTerrainMesh(int sampleAmount);
// 142 rings of 230 vertices from 5 km to about 223 km around the centre, outermost band first.
std::unique_ptr<TerrainMesh> createWideTerrainMesh();

// What a build of a mesh found, handed to the main thread with the mesh.
struct TerrainMeshStatistics {
  double maximum = 0;
  double minimum = 0;
  double average = 0;
  // No sample of the mesh had terrain data.
  bool undefined = true;
  ChartPosition centre{0, 0};
};

// Rebuilds the terrain meshes around the aircraft when it has moved far enough: the active mesh
// (20 km across, its vertices dense near the centre) after 300 m or 100 m of altitude, the wide
// mesh after 5 km, each centred a little ahead along the track. Keeps the grid origin of the
// texture coordinates, which moves only by whole grid steps. Used by the terrain thread alone.
class TerrainMeshBuilder {
 public:
  // sigma: how quickly the active mesh's vertex density falls from the centre outwards.
  TerrainMeshBuilder(ITerrainNode* root, int sampleAmount, float sigma);

  // A mesh for buildActiveMesh, as createActiveTerrainMesh makes it but for the vertices, which a
  // build writes whole; the triangles' order is found once.
  std::unique_ptr<TerrainMesh> newActiveMesh();
  bool activeMeshDue(const ChartPosition& position, double altitude) const;
  bool wideMeshDue(const ChartPosition& position) const;
  // Rewrites the mesh's vertices and box around the aircraft; remembers the aircraft's place.
  TerrainMeshStatistics buildActiveMesh(TerrainMesh& mesh, const ChartPosition& position, double altitude,
                                        double gridSize);
  TerrainMeshStatistics buildWideMesh(TerrainMesh& mesh, const ChartPosition& position, double gridSize);
  // Forgets where the meshes were built, so that the next builds come at once and centred on the
  // aircraft (after the position or altitude went missing).
  void forgetBuilds();
  // Moves the grid origin by whole grid steps when the centre lies more than two steps from it.
  void relocateGridOriginIfRequired(const ChartPosition& centre, double gridSize);
  const ChartPosition& getGridOrigin() const { return gridOrigin; }

 private:
  ChartPosition leadingCentre(const ChartPosition& position, const ChartPosition& last, double lead) const;
  irr::core::vector2df textureCoordinates(const ChartPosition& place, double gridSize) const;
  float sample(const ChartPosition& place, double density, TerrainMeshStatistics& statistics);
  static void computeGridNormals(TerrainMesh& mesh, int side);

  ITerrainNode* root;
  const int sampleAmount;
  const float sigma;
  ChartPosition gridOrigin{0, 0};
  bool activeBuilt = false;
  ChartPosition lastActivePosition{0, 0};
  double lastActiveAltitude = 0;
  bool wideBuilt = false;
  ChartPosition lastWidePosition{0, 0};
  std::vector<uint16_t> activeIndices;
  unsigned int activeBuilds = 0;
  unsigned int wideBuilds = 0;
};

// Smooth normals of an indexed triangle mesh, each face weighted by its angle at the vertex.
void recalculateSmoothNormals(TerrainMesh& mesh);

#endif
