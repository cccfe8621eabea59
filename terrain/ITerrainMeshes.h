#ifndef VANTREL_ITERRAINMESHES_H
#define VANTREL_ITERRAINMESHES_H

#include "ChartPosition.h"

struct TerrainMesh;

// The terrain around the aircraft as a 3D view draws it: the detailed mesh and the wide, coarse one
// with their origins (each valid until the panels are told to drop their nodes of it), and the
// elevations the colours and the safe altitude are taken from, metres. Main thread only.
class ITerrainMeshes {
 public:
  virtual ~ITerrainMeshes() = default;
  // Null until the first is built.
  virtual const TerrainMesh* getActiveMesh() const = 0;
  virtual const TerrainMesh* getActiveWideMesh() const = 0;
  virtual ChartPosition getActiveMeshPosition() const = 0;
  virtual ChartPosition getActiveWideMeshPosition() const = 0;
  virtual double getActiveMeshRadius() const = 0;
  virtual double getMaxTerrainElevationInVicinity() const = 0;
  virtual double getMinTerrainElevationInVicinity() const = 0;
  virtual double getAverageTerrainElevationInVicinity() const = 0;
  virtual double getMaxWideTerrainElevation() const = 0;
  virtual double getMinWideTerrainElevation() const = 0;
  virtual bool isWholeMeshUndefined() const = 0;
  virtual bool isWholeWideMeshUndefined() const = 0;
  // Below the aircraft as last determined; with the flag an undetermined value reads as 0.
  virtual float getCurrentElevation(bool undeterminedAsZero) = 0;
};

#endif
