#ifndef VANTREL_MMTERRAINNODE_H
#define VANTREL_MMTERRAINNODE_H

#include "ITerrainNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ITerrainTreeOwner;
class MMData;

// A node of the terrain quadtree. The tree is built whole by the root's constructor and does not
// change its shape afterwards. Ids count the nodes depth first in pre-order from the root's 0; a
// node's tile is the file "<id>.terr" in the terrain folder. The children lie row by row from the
// north, each row from west to east. Longitudes run from 0 eastwards (30 W is 330).
class MMTerrainNode : public ITerrainNode {
 public:
  // Builds the node and its subtree: columns[level] and rows[level] divide a node of that level
  // (a leaf below the last level); idCounter holds the id the node takes and counts on.
  MMTerrainNode(ITerrainTreeOwner* owner, ChartPosition northWest, ChartPosition southEast,
                const std::vector<int>& columns, const std::vector<int>& rows, int* idCounter,
                MMTerrainNode* parent, size_t level = 0);
  ~MMTerrainNode() override;
  MMTerrainNode(const MMTerrainNode&) = delete;
  MMTerrainNode& operator=(const MMTerrainNode&) = delete;

  float getHeight(const ChartPosition& position, const double& density, bool interpolate,
                  bool undefinedAsZero) override;
  ChartPosition getNWEdge() override { return nwEdge; }
  ChartPosition getSEEdge() override { return seEdge; }
  int getId() override { return id; }
  ITerrainData* loadCorrespondingData(const std::string& directory) override;
  bool saveCorrespondingData(const std::string& directory, ITerrainData* data) override;
  int getChildrenCount() override { return static_cast<int>(children.size()); }
  ITerrainNode* getChild(int index) override { return children[static_cast<size_t>(index)].get(); }
  bool OnUpdate(const std::string& directory, IProgressOutput* progress, unsigned long systemMemory,
                unsigned int processorCount) override;

  // Loads the node's file into data, inflating into buffer (a new array when null). data gets the
  // heights only when a whole tile was read; a missing, corrupted or damaged file clears the
  // node's loadable flag, so that later loads return at once (and a damaged one is reported once).
  MMData* loadCorrespondingData(const std::string& directory, MMData* data, int16_t* buffer);
  // The lookup's 16-bit answer without the sea test of the node itself and without mapping the
  // special values (MISSING_SAMPLE, NO_TILE).
  int16_t getRawHeight(const ChartPosition& position, double density, bool interpolate);
  // The same for a position already normalised (longitude 0 to 360, latitude -90 to 90).
  int16_t hlp_getHeight(const ChartPosition& position, double density, bool interpolate);

  // Samples of the tile per square kilometre of the node's part of the world; 0 outside it.
  double getDensity() const { return density; }
  // All nodes below this one.
  int countChildren() const;
  // Sets loadable on this node and all below it, so that missing files are tried again.
  void resetLoadable();
  bool isLoadable() const { return loadable; }
  void setLoadable(bool value) { loadable = value; }
  MMTerrainNode* getParent() const { return parent; }
  int getColumnCount() const { return columnCount; }
  int getRowCount() const { return rowCount; }
  MMTerrainNode* child(int index) const { return children[static_cast<size_t>(index)].get(); }
  bool isLeaf() const { return children.empty(); }
  ITerrainTreeOwner* getOwner() const { return owner; }
  // The tile file of the node in the directory.
  std::string tilePath(const std::string& directory) const;

 private:
  bool contains(const ChartPosition& position) const;
  int16_t sampleOwnTile(float u, float v, bool interpolate);

  ITerrainTreeOwner* owner;
  ChartPosition nwEdge;
  ChartPosition seEdge;
  int id;
  double density;
  MMTerrainNode* parent;
  int columnCount = 0;
  int rowCount = 0;
  std::vector<std::unique_ptr<MMTerrainNode>> children;
  bool loadable = true;
};

// The node below root whose rectangle equals the given one within 0.0001 degrees (the east
// longitude may lie beyond 360); null when there is none. The root itself is never returned.
MMTerrainNode* findFittingNode(MMTerrainNode* root, ChartPosition northWest, ChartPosition southEast);

// Samples of a tile over the node's rectangle per square kilometre of its part of the world.
double tileDensity(ChartPosition northWest, ChartPosition southEast);

#endif
