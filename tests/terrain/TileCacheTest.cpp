/*
 * Checks which tiles TerrainTileCache keeps, reloads and frees, using nodes that need no files. A
 * request goes to the cache, which calls the node's load when it does not hold the tile; the node
 * counts that load, and the tile it makes raises a shared counter until it is deleted. Together
 * the two counts show both repeated loads and tiles left behind.
 */
#include "ITerrainData.h"
#include "ITerrainNode.h"
#include "TerrainTileCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A node that counts its loads and whose tiles count themselves.
class CountingNode : public ITerrainNode {
 public:
  struct Tile : ITerrainData {
    explicit Tile(int* alive) : alive(alive) { ++*alive; }
    ~Tile() override { --*alive; }
    int* alive;
  };
  CountingNode(int id, int* alive) : id(id), alive(alive) {}
  float getHeight(const ChartPosition&, const double&, bool, bool) override { return 0; }
  ChartPosition getNWEdge() override { return {0, 0}; }
  ChartPosition getSEEdge() override { return {0, 0}; }
  int getId() override { return id; }
  ITerrainData* loadCorrespondingData(const std::string&) override {
    ++loads;
    return failing ? nullptr : new Tile(alive);
  }
  bool saveCorrespondingData(const std::string&, ITerrainData*) override { return true; }
  int getChildrenCount() override { return 0; }
  ITerrainNode* getChild(int) override { return nullptr; }
  bool OnUpdate(const std::string&, IProgressOutput*, unsigned long, unsigned int) override { return true; }

  int id;
  int* alive;
  int loads = 0;
  bool failing = false;
};

}  // namespace

TEST(TerrainTileCache, EvictsTheLeastRecentlyUsedTile) {
  // Declared before the cache, so it still exists when tiles left in the cache are deleted and
  // count themselves down.
  int alive = 0;
  std::vector<CountingNode> nodes;
  // The vector is filled completely before addresses of its elements are handed out, as growing
  // would move the nodes.
  for (int id = 0; id < 24; ++id) nodes.emplace_back(id, &alive);
  TerrainTileCache cache(22);
  for (int id = 0; id < 22; ++id) cache.request(&nodes[static_cast<size_t>(id)], "");
  EXPECT_EQ(cache.size(), 22);
  // Tile 0 was used again just before the 23rd arrived, so tile 1 goes.
  EXPECT_NE(cache.request(&nodes[0], ""), nullptr);
  cache.request(&nodes[22], "");
  EXPECT_EQ(cache.size(), 22);
  EXPECT_EQ(alive, 22);
  EXPECT_TRUE(cache.contains(0));
  EXPECT_FALSE(cache.contains(1));
  EXPECT_EQ(nodes[0].loads, 1);
  // Tile 1 was evicted, so it is loaded a second time, and its place comes from tile 2, now the
  // longest unused.
  cache.request(&nodes[1], "");
  EXPECT_EQ(nodes[1].loads, 2);
  EXPECT_FALSE(cache.contains(2));
  // A load that gives nothing is not cached, so it is tried again.
  nodes[23].failing = true;
  EXPECT_EQ(cache.request(&nodes[23], ""), nullptr);
  EXPECT_EQ(cache.request(&nodes[23], ""), nullptr);
  EXPECT_EQ(nodes[23].loads, 2);
  cache.clear();
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(cache.getCapacity(), 22);
}

TEST(TerrainTileCache, ShrinksOnLowMemoryDownToItsFloor) {
  int alive = 0;
  CountingNode node(5, &alive);
  TerrainTileCache cache(22);
  std::vector<int> capacities;
  for (int i = 0; i < 8; ++i) {
    cache.request(&node, "");
    cache.shrink();
    capacities.push_back(cache.getCapacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{19, 17, 15, 13, 11, 9, 9, 9}));
  // Each round loaded a tile again, yet none is left: shrinking also frees the tiles, even when
  // far fewer are held than the capacity allows.
  EXPECT_EQ(alive, 0);
}
