#ifndef VANTREL_TEST_TERRAINFIXTURES_H
#define VANTREL_TEST_TERRAINFIXTURES_H

#include "DiagnosticsCapture.h"
#include "ITerrainTreeOwner.h"
#include "MMTerrainNode.h"
#include "SyntheticTiles.h"
#include "TempDir.h"
#include "TerrainTileCache.h"

#include <memory>
#include <string>
#include <vector>

// The program's terrain tree over a folder of tiles, with a tile cache as the terrain manager has.
class TestTerrain : public ITerrainTreeOwner {
 public:
  explicit TestTerrain(std::string folder, int capacity = 22)
      : TestTerrain(std::move(folder), {0, 100}, {400, -100}, {5, 5, 2, 2, 2, 2}, {5, 5, 2, 2, 2, 1}, capacity) {}
  // A tree of another shape, for the preparation.
  TestTerrain(std::string folder, ChartPosition northWest, ChartPosition southEast, std::vector<int> columns,
              std::vector<int> rows, int capacity = 22)
      : folder(std::move(folder)), cache(capacity) {
    if (this->folder.back() != '/') this->folder += "/";
    int counter = 0;
    root = std::make_unique<MMTerrainNode>(this, northWest, southEast, columns, rows, &counter, nullptr);
  }
  ITerrainData* requestCachedTerrainData(ITerrainNode* node) override {
    ++requests;
    return cache.request(node, folder);
  }
  const std::string& getTerrainPath() override { return folder; }
  ITerrainNode* getTerrainTree() override { return root.get(); }
  void showState(const wchar_t* text) override { states.emplace_back(text); }

  // The node of the id, by its place in the pre-order.
  MMTerrainNode* node(int id) { return find(root.get(), id); }
  // The node of a one-degree tile and those above it, up to the given level (0 the root).
  MMTerrainNode* ancestor(int id, int levelsUp) {
    MMTerrainNode* n = node(id);
    for (int i = 0; i < levelsUp; ++i) n = n->getParent();
    return n;
  }
  bool write(int longitude, int latitude, const terraintiles::Tile& tile) {
    return terraintiles::writeTile(folder, terraintiles::leafId(longitude, latitude), tile);
  }
  bool writeId(int id, const terraintiles::Tile& tile) { return terraintiles::writeTile(folder, id, tile); }
  // Computes the coarser levels from the tiles written, as the program does after an installation.
  bool prepareLevels() {
    DiagnosticsCapture quiet;
    return root->OnUpdate(folder, nullptr, 8UL << 30, 4);
  }
  terraintiles::Tile read(int id) const { return terraintiles::readTile(folder + std::to_string(id) + ".terr"); }

  std::string folder;
  TerrainTileCache cache;
  std::unique_ptr<MMTerrainNode> root;
  std::vector<std::wstring> states;
  int requests = 0;

 private:
  static MMTerrainNode* find(MMTerrainNode* from, int id) {
    if (from->getId() == id) return from;
    for (int i = from->getChildrenCount() - 1; i >= 0; --i) {
      MMTerrainNode* child = from->child(i);
      if (child->getId() <= id) return find(child, id);
    }
    return nullptr;
  }
};

// A test with a temporary terrain folder and the tree over it.
class TerrainTest : public ::testing::Test {
 protected:
  TempDir tmp;
  TestTerrain terrain{tmp.path()};
};

#endif
