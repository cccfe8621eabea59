#include "DiagnosticsCapture.h"
#include "IProgressOutput.h"
#include "MMData.h"
#include "TerrainFixtures.h"
#include "TerrainPreparation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <string>

namespace {

using terraintiles::Tile;
using terraintiles::at;

constexpr unsigned long GIB = 1024UL * 1024 * 1024;

// Counts the pages drawn; answers Cancel from the given page on.
class CountingPreparationProgress : public IProgressOutput {
 public:
  explicit CountingPreparationProgress(int cancelFrom = -1) : cancelFrom(cancelFrom) {}
  bool renderAll(const wchar_t*, double, bool, bool) override { return cancelFrom >= 0 && ++drawn > cancelFrom; }
  void setGUIVisible(bool) override {}
  void hideOtherGUI() override {}
  void showOtherGUI() override {}
  int cancelFrom;
  int drawn = 0;
};

bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

bool prepare(TestTerrain& terrain, IProgressOutput* progress = nullptr) {
  DiagnosticsCapture quiet;
  return terrain.root->OnUpdate(terrain.folder, progress, 8 * GIB, 4);
}

// The ids a prepared index lists: the lines between the text line and the trailer.
std::list<int> listedTerrainIds(const std::string& path) {
  std::list<int> ids;
  const std::string bytes = TempDir::read(path);
  size_t start = bytes.find('\n', bytes.find('\n') + 1) + 1;
  for (size_t end = bytes.find('\n', start); end != std::string::npos; start = end + 1, end = bytes.find('\n', start))
    ids.push_back(std::stoi(bytes.substr(start, end - start)));
  return ids;
}

}  // namespace

TEST(TerrainThreadLimits, FollowMemoryAndProcessors) {
  TempDir tmp;
  TestTerrain terrain(tmp.path());
  const struct {
    unsigned long memory;
    unsigned int processors;
    int budget, sync, level, pool;
  } cases[] = {
      {16 * GIB, 12, 12, 12, 12, 12}, {8 * GIB, 4, 8, 8, 8, 8}, {2 * GIB, 4, 8, 8, 6, 8},
      {1 * GIB, 2, 4, 4, 2, 4},       {GIB / 2, 1, 2, 2, 1, 2},
      // Below about 464 MB the usable memory is negative: still one thread of each kind.
      {400UL * 1024 * 1024, 1, 2, 1, 1, 1}, {100UL * 1024 * 1024, 0, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    const TerrainThreadLimits limits = terrainThreadLimits(terrain.root.get(), c.memory, c.processors);
    SCOPED_TRACE(std::to_string(c.memory) + " bytes, " + std::to_string(c.processors) + " processors");
    EXPECT_EQ(limits.levelCost, 59);
    EXPECT_EQ(limits.budget, c.budget);
    EXPECT_EQ(limits.maxSyncThreadCount, c.sync);
    EXPECT_EQ(limits.maxThreadCount, c.level);
    EXPECT_EQ(limits.poolSize, c.pool);
  }
}

// A node of 5 x 5 children averages 5 x 5 boxes, a node of 2 x 1 children 2 x 1 boxes; a missing
// sample adds 0 but still counts, and halves round away from zero.
TEST(TerrainPreparation, LevelsAverageTheirChildren) {
  TempDir tmp;
  TestTerrain five(tmp.path(), {0, 5}, {5, 0}, {5}, {5});
  Tile hundred = terraintiles::flat(100);
  hundred[0] = MISSING_SAMPLE;
  ASSERT_TRUE(five.writeId(1, hundred));
  ASSERT_TRUE(five.writeId(25, terraintiles::flat(-50)));
  ASSERT_TRUE(prepare(five));
  const Tile level = five.read(0);
  ASSERT_FALSE(level.empty());
  EXPECT_EQ(at(level, 0, 0), 96);
  EXPECT_EQ(at(level, 0, 1), 100);
  EXPECT_EQ(at(level, 239, 239), 100);
  EXPECT_EQ(at(level, 240, 240), 0);  // the block of a child without a tile
  EXPECT_EQ(at(level, 1199, 1199), -50);
  EXPECT_EQ(at(level, 1200, 600), 0);  // no neighbours: the edge lines stay 0
  EXPECT_EQ(listedTerrainIds(five.folder + "common.ti"), std::list<int>{0});

  TempDir other;
  TestTerrain two(other.path(), {0, 1}, {2, 0}, {2}, {1});
  Tile alternating(TILE_SAMPLES);
  for (size_t i = 0; i < alternating.size(); ++i) alternating[i] = static_cast<int16_t>(i % 2 == 0 ? -1 : -2);
  ASSERT_TRUE(two.writeId(1, alternating));
  ASSERT_TRUE(prepare(two));
  const Tile pair = two.read(0);
  ASSERT_FALSE(pair.empty());
  EXPECT_EQ(at(pair, 0, 0), -2);
  EXPECT_EQ(at(pair, 1199, 599), -2);
  EXPECT_EQ(at(pair, 0, 600), 0);
}

// Four level nodes of 2 x 1 one-degree tiles: after the preparation each level tile's last column,
// last row and corner are its neighbours' first column, first row and corner.
TEST(TerrainPreparation, NeighboursShareTheirEdgeLines) {
  TempDir tmp;
  TestTerrain terrain(tmp.path(), {0, 2}, {4, 0}, {2, 2}, {2, 1});
  // Ids: root 0; level nodes 1 (north-west), 4 (north-east), 7 (south-west), 10 (south-east).
  const int leaves[] = {2, 3, 5, 6, 8, 9, 11, 12};
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(terrain.writeId(leaves[i], terraintiles::ramp(static_cast<int16_t>(100 * i + 50), static_cast<int16_t>(100 * i + 700))));
  std::string before[8];
  for (int i = 0; i < 8; ++i) before[i] = TempDir::read(terrain.folder + std::to_string(leaves[i]) + ".terr");
  ASSERT_TRUE(prepare(terrain));
  const Tile nw = terrain.read(1), ne = terrain.read(4), sw = terrain.read(7), se = terrain.read(10);
  ASSERT_FALSE(nw.empty() || ne.empty() || sw.empty() || se.empty());
  for (int k = 0; k < TILE_LAST; k += 37) {
    EXPECT_EQ(at(nw, k, TILE_LAST), at(ne, k, 0));
    EXPECT_EQ(at(nw, TILE_LAST, k), at(sw, 0, k));
    EXPECT_EQ(at(sw, k, TILE_LAST), at(se, k, 0));
  }
  EXPECT_EQ(at(nw, TILE_LAST, TILE_LAST), at(se, 0, 0));
  EXPECT_NE(at(ne, 0, 0), 0);
  // Without a neighbour the line keeps 0.
  EXPECT_EQ(at(ne, 500, TILE_LAST), 0);
  EXPECT_EQ(at(se, TILE_LAST, 500), 0);
  // The one-degree tiles are never rewritten.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(TempDir::read(terrain.folder + std::to_string(leaves[i]) + ".terr"), before[i]);
  EXPECT_EQ(listedTerrainIds(terrain.folder + "common.ti").size(), 5u);
}

// The whole tree: levels only where data lie below, and the seam at 360 degrees closed.
TEST_F(TerrainTest, PreparesTheWorldTreeAndClosesTheSeam) {
  ASSERT_TRUE(terrain.write(0, 4, terraintiles::ramp(500, 1500)));
  ASSERT_TRUE(terrain.write(359, 4, terraintiles::flat(10)));
  ASSERT_TRUE(prepare(terrain));
  MMTerrainNode* zero = findFittingNode(terrain.root.get(), {0, 8}, {8, 4});
  MMTerrainNode* last = findFittingNode(terrain.root.get(), {352, 8}, {360, 4});
  const Tile zeroTile = terrain.read(zero->getId()), lastTile = terrain.read(last->getId());
  ASSERT_FALSE(zeroTile.empty() || lastTile.empty());
  EXPECT_NE(at(zeroTile, 900, 0), 0);
  for (int row = 0; row < TILE_SIDE; row += 25) EXPECT_EQ(at(lastTile, row, TILE_LAST), at(zeroTile, row, 0));
  const Tile root = terrain.read(0);
  ASSERT_FALSE(root.empty());
  for (int row = 0; row < TILE_SIDE; row += 25) {
    EXPECT_EQ(at(root, row, 1080), at(root, row, 0));
    EXPECT_EQ(at(root, row, 1081), at(root, row, 0));
  }
  // Levels without data below them: no file, not listed, not loadable.
  MMTerrainNode* empty = findFittingNode(terrain.root.get(), {16, 8}, {24, 4});
  EXPECT_FALSE(exists(terrain.folder + std::to_string(empty->getId()) + ".terr"));
  EXPECT_FALSE(empty->isLoadable());
  const std::list<int> ids = listedTerrainIds(terrain.folder + "common.ti");
  EXPECT_EQ(ids.size(), 11u);  // the root and two chains of five levels
  EXPECT_EQ(std::count(ids.begin(), ids.end(), zero->getId()), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), empty->getId()), 0);
  // The lookup now answers coarse requests from the levels.
  EXPECT_NEAR(terrain.root->getHeight({0.5, 4.5}, 1, true, false), 1000, 300);
}

TEST(TerrainPreparation, ACancelOrAFailedSaveReportsFailure) {
  TempDir tmp;
  TestTerrain terrain(tmp.path(), {0, 2}, {4, 0}, {2, 2}, {2, 1});
  ASSERT_TRUE(terrain.writeId(2, terraintiles::flat(100)));
  CountingPreparationProgress cancel(0);
  EXPECT_FALSE(prepare(terrain, &cancel));
  EXPECT_TRUE(exists(terrain.folder + "common.ti"));
  // A level file that cannot be written (a folder in its place).
  std::remove((terrain.folder + "1.terr").c_str());
  ASSERT_EQ(mkdir((terrain.folder + "1.terr").c_str(), 0700), 0);
  CountingPreparationProgress patient;
  EXPECT_FALSE(prepare(terrain, &patient));
  EXPECT_TRUE(exists(terrain.folder + "0.terr"));
  ASSERT_EQ(rmdir((terrain.folder + "1.terr").c_str()), 0);
  EXPECT_TRUE(prepare(terrain, &patient));
}
