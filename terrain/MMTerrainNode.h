#ifndef VANTREL_MMTERRAINNODE_H
#define VANTREL_MMTERRAINNODE_H

#include "ITerrainNode.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ITerrainTreeOwner;
class MMData;

// A node of the terrain quadtree. The tree's shape is fixed by the root's constructor, but a node
// makes its children only when a walk first reaches them, so the tree costs what the area in use
// needs rather than the whole world's 133151 nodes. Ids count the nodes depth first in pre-order
// from the root's 0, whether made yet or not; a node's tile is the file "<id>.terr" in the terrain
// folder. The children lie row by row from the north, each row from west to east. Longitudes run
// from 0 eastwards (30 W is 330). Children once made stay until the root goes; several threads may
// walk the tree at once.
class MMTerrainNode : public ITerrainNode {
 public:
  // The root of a tree: columns[level] and rows[level] divide a node of that level (a leaf below
  // the last level); idCounter holds the id the root takes and counts on over the whole subtree, as
  // if every node were made.
  MMTerrainNode(ITerrainTreeOwner* owner, ChartPosition northWest, ChartPosition southEast,
                const std::vector<int>& columns, const std::vector<int>& rows, int* idCounter,
                MMTerrainNode* parent);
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
  int getChildrenCount() override { return childCount(); }
  ITerrainNode* getChild(int index) override { return child(index); }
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
  // All nodes below this one, made or not.
  int countChildren() const;
  // The nodes of this subtree made so far, this one included.
  int countNodesMade() const;
  // Sets loadable on this node and all below it, so that missing files are tried again.
  void resetLoadable();
  bool isLoadable() const { return loadable; }
  void setLoadable(bool value) { loadable = value; }
  MMTerrainNode* getParent() const { return parent; }
  int getColumnCount() const;
  int getRowCount() const;
  // Makes the node's children when they are not made yet.
  MMTerrainNode* child(int index) { return madeChildren()[static_cast<size_t>(index)].get(); }
  bool isLeaf() const { return childCount() == 0; }
  ITerrainTreeOwner* getOwner() const;
  // The tile file of the node in the directory.
  std::string tilePath(const std::string& directory) const;

 private:
  struct Shape;
  using Children = std::vector<std::unique_ptr<MMTerrainNode>>;

  MMTerrainNode(const Shape* shape, ChartPosition northWest, ChartPosition southEast, int id, MMTerrainNode* parent,
                int level);
  int childCount() const;
  const Children& madeChildren();
  Children makeChildren();
  bool contains(const ChartPosition& position) const;
  int16_t sampleOwnTile(float u, float v, bool interpolate);

  // The root owns the shape all its nodes share.
  std::unique_ptr<const Shape> ownShape;
  const Shape* shape;
  ChartPosition nwEdge;
  ChartPosition seEdge;
  double density;
  MMTerrainNode* parent;
  // Null until made; published once, by whichever walk makes them first.
  std::atomic<Children*> children{nullptr};
  int id;
  int level;
  bool loadable = true;
};

// The node below root whose rectangle equals the given one within 0.0001 degrees (the east
// longitude may lie beyond 360); null when there is none. The root itself is never returned.
MMTerrainNode* findFittingNode(MMTerrainNode* root, ChartPosition northWest, ChartPosition southEast);

// Samples of a tile over the node's rectangle per square kilometre of its part of the world.
double tileDensity(ChartPosition northWest, ChartPosition southEast);

#endif
