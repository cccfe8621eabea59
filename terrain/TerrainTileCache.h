#ifndef VANTREL_TERRAINTILECACHE_H
#define VANTREL_TERRAINTILECACHE_H

#include <list>
#include <string>
#include <unordered_map>

class ITerrainData;
class ITerrainNode;

// The tiles the terrain thread loaded last, by node id: at most capacity of them, the least
// recently used one evicted first. It owns the tiles, also those without heights, so that a node
// without a file is not looked for again while it is cached. One thread at a time.
class TerrainTileCache {
 public:
  // The capacity never shrinks below 45 % of the first one.
  explicit TerrainTileCache(int capacity);
  ~TerrainTileCache();
  TerrainTileCache(const TerrainTileCache&) = delete;
  TerrainTileCache& operator=(const TerrainTileCache&) = delete;

  // The node's tile, now the most recently used; loaded from the directory on a miss. Null only
  // when the node's load gives nothing (nothing is cached then).
  ITerrainData* request(ITerrainNode* node, const std::string& directory);
  // Deletes every tile; the capacity stays.
  void clear();
  // Deletes every tile and lowers the capacity to 90 % (not below the floor).
  void shrink();
  int getCapacity() const { return capacity; }
  int getMinimumCapacity() const { return minimumCapacity; }
  int size() const { return static_cast<int>(entries.size()); }
  bool contains(int id) const { return entries.count(id) != 0; }

 private:
  struct Entry {
    ITerrainData* data;
    std::list<int>::iterator use;
  };

  int capacity;
  const int minimumCapacity;
  std::unordered_map<int, Entry> entries;
  // Least recently used first.
  std::list<int> useList;
  // The most recently used tile, answered without a look-up.
  int lastId = -1;
  ITerrainData* lastData = nullptr;
};

#endif
