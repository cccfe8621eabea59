#ifndef VANTREL_ITERRAINNODE_H
#define VANTREL_ITERRAINNODE_H

#include "ChartPosition.h"

#include <string>

class IProgressOutput;
class ITerrainData;

// A node of the terrain tree: a longitude/latitude rectangle with one height tile, and the nodes it
// is divided into.
class ITerrainNode {
 public:
  // The height in metres at the position, from the level whose samples are about as dense as the
  // requested density (samples per square kilometre), interpolated between samples on request.
  // Sea gives 0; no terrain data gives positive infinity, or 0 with undefinedAsZero.
  virtual float getHeight(const ChartPosition& position, const double& density, bool interpolate,
                          bool undefinedAsZero) = 0;
  virtual ChartPosition getNWEdge() = 0;
  virtual ChartPosition getSEEdge() = 0;
  virtual int getId() = 0;
  // The node's tile as a new object the caller owns; without heights when there is none.
  virtual ITerrainData* loadCorrespondingData(const std::string& directory) = 0;
  // Replaces the node's tile file by the tile (the caller keeps it); false when it was not written.
  virtual bool saveCorrespondingData(const std::string& directory, ITerrainData* data) = 0;
  virtual int getChildrenCount() = 0;
  // No check of the index: callers stay below getChildrenCount().
  virtual ITerrainNode* getChild(int index) = 0;
  // Computes the coarser levels of the tree from the one-degree tiles (see TerrainPreparation);
  // false when the user cancelled or a tile could not be written, so that it runs again.
  virtual bool OnUpdate(const std::string& directory, IProgressOutput* progress, unsigned long systemMemory,
                        unsigned int processorCount) = 0;
  virtual ~ITerrainNode() = default;
};

#endif
