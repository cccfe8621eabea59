/*
 * Tiles sit in a hash map while a list orders their ids by last use; each map entry keeps its list
 * position, so a hit moves to the back without a search. The last answer is remembered separately
 * and must be replaced or reset whenever its tile is deleted.
 */
#include "TerrainTileCache.h"

#include "ITerrainData.h"
#include "ITerrainNode.h"

#include <algorithm>

namespace {

constexpr double FLOOR_SHARE = 0.45;
constexpr double SHRINK_FACTOR = 0.9;

}  // namespace

// The floor rounds down: a capacity of 10 gives 4.
TerrainTileCache::TerrainTileCache(int capacity)
    : capacity(std::max(capacity, 1)), minimumCapacity(std::max(static_cast<int>(capacity * FLOOR_SHARE), 1)) {}

TerrainTileCache::~TerrainTileCache() { clear(); }

ITerrainData* TerrainTileCache::request(ITerrainNode* node, const std::string& directory) {
  const int id = node->getId();
  if (id == lastId) return lastData;
  const auto found = entries.find(id);
  if (found != entries.end()) {
    useList.splice(useList.end(), useList, found->second.use);
    lastId = id;
    lastData = found->second.data;
    return lastData;
  }
  ITerrainData* data = node->loadCorrespondingData(directory);
  if (!data) return nullptr;
  entries[id] = Entry{data, useList.insert(useList.end(), id)};
  // The new id is at the back and capacity is at least 1, so the tile being returned is not
  // evicted.
  while (static_cast<int>(entries.size()) > capacity && !useList.empty()) {
    const auto oldest = entries.find(useList.front());
    delete oldest->second.data;
    entries.erase(oldest);
    useList.pop_front();
  }
  lastId = id;
  lastData = data;
  return data;
}

void TerrainTileCache::clear() {
  for (auto& entry : entries) delete entry.second.data;
  entries.clear();
  useList.clear();
  lastId = -1;
  lastData = nullptr;
}

void TerrainTileCache::shrink() {
  clear();
  capacity = std::max(static_cast<int>(capacity * SHRINK_FACTOR), minimumCapacity);
}
