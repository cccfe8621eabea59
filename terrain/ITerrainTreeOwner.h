#ifndef VANTREL_ITERRAINTREEOWNER_H
#define VANTREL_ITERRAINTREEOWNER_H

#include <string>

class ITerrainData;
class ITerrainNode;

// What the nodes of the terrain tree use of the object that owns the tree.
class ITerrainTreeOwner {
 public:
  virtual ~ITerrainTreeOwner() = default;
  // The node's tile from the tile cache, loaded on a miss; owned by the cache, possibly without
  // heights, null only when the node's load gives nothing.
  virtual ITerrainData* requestCachedTerrainData(ITerrainNode* node) = 0;
  // The folder of the tile files, ending in "/".
  virtual const std::string& getTerrainPath() = 0;
  virtual ITerrainNode* getTerrainTree() = 0;
  // A status line on an otherwise black screen while a long job blocks the main loop.
  virtual void showState(const wchar_t* text) = 0;
};

#endif
