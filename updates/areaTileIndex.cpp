/*
 * Merges the tiles named in an index file with the given tiles found on disk, then replaces the
 * index in one step. The set drops duplicates and puts the lines in the order of OSMTileIndex.
 */
#include "areaTileIndex.h"

#include "OSMTileUpdater.h"
#include "atomicWrite.h"

#include <filesystem>
#include <fstream>
#include <set>

namespace {

std::string areaTileName(const OSMTileIndex& tile) {
  return std::to_string(tile.zoom) + "/" + std::to_string(tile.x) + "/" + std::to_string(tile.y) + ".png";
}

}  // namespace

bool recordAreaTiles(const std::string& indexPath, const std::string& tileDirectory,
                     const std::vector<OSMTileIndex>& tiles) {
  std::set<OSMTileIndex> named;
  {
    // A missing index gives no lines, so the set starts empty. The block closes the file before it
    // is replaced below.
    std::ifstream index(indexPath, std::ios::binary);
    std::string line;
    while (std::getline(index, line)) {
      if (!line.empty()) named.insert(OSMTileUpdater::parseTileIndex(line));
    }
  }
  const std::string folder = tileDirectory.empty() || tileDirectory.back() == '/' ? tileDirectory : tileDirectory + "/";
  for (const OSMTileIndex& tile : tiles) {
    std::error_code error;
    // On failure file_size returns the largest value, which is above 0, so error must be tested
    // too. Empty files are left out.
    if (std::filesystem::file_size(folder + areaTileName(tile), error) > 0 && !error) named.insert(tile);
  }
  std::string text;
  for (const OSMTileIndex& tile : named) text += "tiles/" + areaTileName(tile) + "\n";
  return writeFileAtomically(indexPath, text);
}
