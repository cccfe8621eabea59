#include "MMData.h"
#include "TerrainFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr double LEAF_DENSITY = 1e6;

using terraintiles::Tile;

// A flat tile with a hole pattern in the 2 x 2 cell at row and column 600.
Tile cellWith(int16_t nw, int16_t ne, int16_t sw, int16_t se) {
  Tile tile = terraintiles::flat(7);
  tile[600 * 1201 + 600] = nw;
  tile[600 * 1201 + 601] = ne;
  tile[601 * 1201 + 600] = sw;
  tile[601 * 1201 + 601] = se;
  return tile;
}

// Walks the whole subtree in pre-order, making every node: the number of nodes whose id is not
// the next of the count, whose parent is not the node above, or whose children do not tile it.
int preOrderFaults(MMTerrainNode* node, int& next) {
  int faults = node->getId() == next++ ? 0 : 1;
  const int columns = node->getColumnCount(), rows = node->getRowCount();
  for (int i = 0; i < node->getChildrenCount(); ++i) {
    MMTerrainNode* child = node->child(i);
    const double width = (node->getSEEdge().longitude - node->getNWEdge().longitude) / columns;
    const double height = (node->getSEEdge().latitude - node->getNWEdge().latitude) / rows;
    const double west = node->getNWEdge().longitude + width * (i % columns);
    const double north = node->getNWEdge().latitude + height * (i / columns);
    if (child->getParent() != node || std::fabs(child->getNWEdge().longitude - west) > 1e-9 ||
        std::fabs(child->getNWEdge().latitude - north) > 1e-9 ||
        std::fabs(child->getSEEdge().longitude - (west + width)) > 1e-9 ||
        std::fabs(child->getSEEdge().latitude - (north + height)) > 1e-9) {
      ++faults;
    }
    faults += preOrderFaults(child, next);
  }
  return faults;
}

}  // namespace

TEST_F(TerrainTest, NodeIdsCountThePreOrder) {
  EXPECT_EQ(terraintiles::leafId(8, 47), 27860);
  MMTerrainNode* leaf = terrain.node(27860);
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->getNWEdge().longitude, 8);
  EXPECT_EQ(leaf->getNWEdge().latitude, 48);
  EXPECT_EQ(leaf->getSEEdge().longitude, 9);
  EXPECT_EQ(leaf->getSEEdge().latitude, 47);
  EXPECT_TRUE(leaf->isLeaf());
  EXPECT_EQ(terrain.root->countChildren(), 133150);
  EXPECT_EQ(findFittingNode(terrain.root.get(), {0, 48}, {8, 44})->getId(), 27804);
  EXPECT_EQ(findFittingNode(terrain.root.get(), {8, 48}, {9, 47}), leaf);
  EXPECT_EQ(findFittingNode(terrain.root.get(), {8.5, 48}, {9.5, 47}), nullptr);
  // A rectangle reaching past 360 is named with its east edge below the west one.
  EXPECT_EQ(findFittingNode(terrain.root.get(), {359, 48}, {0, 47})->getId(), terraintiles::leafId(359, 47));
}

TEST_F(TerrainTest, NodesAreMadeWhenAWalkFirstReachesThem) {
  EXPECT_EQ(terrain.root->countChildren(), 133150);
  EXPECT_EQ(terrain.root->countNodesMade(), 1);
  ASSERT_TRUE(terrain.write(8, 47, terraintiles::flat(100)));
  // Down to the one-degree tile: the children of the root and of each node on the way.
  EXPECT_EQ(terrain.root->getHeight({8.5, 47.5}, LEAF_DENSITY, true, false), 100);
  EXPECT_EQ(terrain.root->countNodesMade(), 1 + 25 + 25 + 4 + 4 + 4 + 2);
  // Its neighbour in the same node of level 5 needs no node more.
  EXPECT_TRUE(std::isinf(terrain.root->getHeight({9.5, 47.5}, LEAF_DENSITY, true, false)));
  EXPECT_EQ(terrain.root->countNodesMade(), 65);
  EXPECT_EQ(terrain.node(27860)->getParent()->countNodesMade(), 3);
}

TEST_F(TerrainTest, AWholeWalkMakesTheTreeOfTheShapeInPreOrder) {
  int next = 0;
  EXPECT_EQ(preOrderFaults(terrain.root.get(), next), 0);
  EXPECT_EQ(next, 133151);
  EXPECT_EQ(terrain.root->countNodesMade(), 133151);
  // The id counter of the constructor counts on over the whole tree, as when every node was made.
  int counter = 7;
  MMTerrainNode small(&terrain, {0, 8}, {8, 0}, {2, 2}, {2, 1}, &counter, nullptr);
  EXPECT_EQ(counter, 7 + 2 * 2 + 2 * 2 * 2 * 1);
  EXPECT_EQ(small.child(1)->getId(), 7 + 1 + 3);
  EXPECT_EQ(small.child(3)->child(1)->getId(), 7 + 1 + 3 * 3 + 2);
}

// Walks on several threads make each node once; every walk sees the same nodes.
TEST(TerrainTreeThreads, ConcurrentWalksShareTheNodesTheyMake) {
  TempDir tmp;
  TestTerrain terrain(tmp.path(), {0, 100}, {400, -100}, {5, 5, 2, 2}, {5, 5, 2, 2});
  std::vector<int> faults(4, -1), counts(4, 0);
  std::vector<std::thread> walkers;
  for (size_t t = 0; t < faults.size(); ++t) {
    walkers.emplace_back([&, t] {
      int next = 0;
      faults[t] = preOrderFaults(terrain.root.get(), next);
      counts[t] = next;
    });
  }
  for (std::thread& walker : walkers) walker.join();
  for (size_t t = 0; t < faults.size(); ++t) {
    EXPECT_EQ(faults[t], 0) << t;
    EXPECT_EQ(counts[t], 1 + 25 + 625 + 2500 + 10000) << t;
  }
  EXPECT_EQ(terrain.root->countNodesMade(), 13151);
}

TEST_F(TerrainTest, DensitiesFollowTheLevelAndTheLatitude) {
  const struct {
    ChartPosition northWest, southEast;
    double density;
  } cases[] = {
      {{10, 1}, {11, 0}, 116.66},  {{8, 48}, {9, 47}, 172.68},   {{10, 1}, {12, 0}, 58.33},
      {{8, 2}, {12, 0}, 14.59},    {{8, 4}, {16, 0}, 3.649},     {{0, 4}, {16, -4}, 0.9121},
      {{0, 20}, {80, -20}, 0.03721},
  };
  for (const auto& c : cases) {
    MMTerrainNode* node = findFittingNode(terrain.root.get(), c.northWest, c.southEast);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->getDensity(), c.density, c.density * 5e-4) << c.northWest.longitude << " " << c.northWest.latitude;
  }
  // Wholly outside the world.
  EXPECT_EQ(findFittingNode(terrain.root.get(), {360, 48}, {361, 47})->getDensity(), 0);
}

TEST_F(TerrainTest, TheLookupDescendsAsFarAsTheDensityAsks) {
  ASSERT_TRUE(terrain.write(8, 47, terraintiles::ramp(0, 1200)));
  tmp.write("0.terr", terraintiles::fileBytes(terraintiles::flat(123)));
  // Density 0 enters no child: the node asked answers from its own tile.
  EXPECT_EQ(terrain.root->getHeight({8.5, 47.5}, 0, true, false), 123);
  EXPECT_EQ(terrain.root->getHeight({8.25, 47.5}, LEAF_DENSITY, true, false), 300);
  EXPECT_EQ(terrain.root->getHeight({8.25, 47.5}, LEAF_DENSITY, false, false), 300);
  // Between samples the heights are blended and rounded.
  EXPECT_EQ(terrain.root->getHeight({8 + 300.5 / 1200, 47.5}, LEAF_DENSITY, true, false), 301);
  EXPECT_EQ(terrain.root->getHeight({8 + 300.4 / 1200, 47.5}, LEAF_DENSITY, false, false), 300);
  // A tile of the level asked that has no file: no data.
  EXPECT_TRUE(std::isinf(terrain.root->getHeight({9.5, 47.5}, LEAF_DENSITY, true, false)));
  EXPECT_EQ(terrain.root->getHeight({9.5, 47.5}, LEAF_DENSITY, true, true), 0);
}

TEST_F(TerrainTest, PositionsAreNormalisedAndSharedEdgesGoToTheFirstChild) {
  ASSERT_TRUE(terrain.write(329, 70, terraintiles::flat(1500)));
  EXPECT_EQ(terrain.root->getHeight({-30.5, 109.5}, LEAF_DENSITY, true, false), 1500);
  EXPECT_EQ(terrain.root->getHeight({329.5, 70.5}, LEAF_DENSITY, true, false), 1500);
  ASSERT_TRUE(terrain.write(8, 47, terraintiles::flat(100)));
  ASSERT_TRUE(terrain.write(9, 47, terraintiles::flat(200)));
  EXPECT_EQ(terrain.root->getHeight({9.0, 47.5}, LEAF_DENSITY, true, false), 100);
  EXPECT_EQ(terrain.root->getHeight({9.0 + 1e-9, 47.5}, LEAF_DENSITY, true, false), 200);
}

TEST_F(TerrainTest, MissingSamplesFallBackInAFixedOrder) {
  const int16_t M = MISSING_SAMPLE;
  const struct {
    Tile tile;
    float expected;
  } cases[] = {
      {cellWith(M, 10, 20, 30), 10}, {cellWith(M, M, 20, 30), 20}, {cellWith(M, M, M, 30), 30},
      {cellWith(5, M, 20, 30), 5},   {cellWith(5, 10, M, 30), 5},  {cellWith(0, 100, 0, 100), 50},
  };
  const ChartPosition middle{8 + 600.5 / 1200, 48 - 600.5 / 1200};
  for (const auto& c : cases) {
    TempDir folder;
    TestTerrain fresh(folder.path());
    ASSERT_TRUE(fresh.write(8, 47, c.tile));
    EXPECT_EQ(fresh.root->getHeight(middle, LEAF_DENSITY, true, false), c.expected);
  }
  // A missing sample falls back to the parent's tile, which has none here.
  ASSERT_TRUE(terrain.write(8, 47, cellWith(M, M, M, M)));
  const ChartPosition onSample{8 + 600.0 / 1200, 48 - 600.0 / 1200};
  EXPECT_TRUE(std::isinf(terrain.root->getHeight(onSample, LEAF_DENSITY, false, false)));
  const int parent = terrain.node(27860)->getParent()->getId();
  tmp.write(std::to_string(parent) + ".terr", terraintiles::fileBytes(terraintiles::flat(444)));
  terrain.cache.clear();
  terrain.root->resetLoadable();
  EXPECT_EQ(terrain.root->getHeight(onSample, LEAF_DENSITY, false, false), 444);
}

// The literal lookup tests the sea table only on the node it is called on, the root, which is never
// sea: over open sea it asked for tile after tile and answered "no data". Every node entered
// answers for the sea now, without a tile.
TEST_F(TerrainTest, OpenSeaIsZeroWithoutTouchingATile) {
  EXPECT_EQ(terrain.root->getHeight({330.5, 30.5}, LEAF_DENSITY, true, false), 0);
  EXPECT_EQ(terrain.root->getHeight({330.5, 30.5}, 5, false, false), 0);
  EXPECT_EQ(terrain.requests, 0);
  EXPECT_EQ(terrain.root->getHeight({10.5, -70.5}, LEAF_DENSITY, true, false), 0);
}
