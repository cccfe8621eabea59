/*
 * Answers from a packed table of two-bit values whether a map tile shows only water, land or ice
 * or needs its image; bytes are accepted whole or not at all, and without them each answer is
 * IMAGE.
 */
#include "TileContentTable.h"

#include "diagnostics.h"
#include "readFileBytes.h"

#include <cstdint>

namespace {

// Byte offset of each zoom level: level z holds 4^z / 4 + 2 bytes.
constexpr size_t kTileLevelOffsets[TileContentTable::kDeepestZoom + 1] = {0,    2,     5,     11,    29,     95,
                                                                           353, 1379, 5477, 21863, 87401, 349547};

}  // namespace

bool TileContentTable::load(const std::string& path) {
  std::string bytes;
  if (!readFileBytes(path, bytes)) {
    diag("The map tile content table %s cannot be read; every tile needs its image.\n", path.c_str());
    table.clear();
    return false;
  }
  return setBytes(std::move(bytes));
}

bool TileContentTable::setBytes(std::string bytes) {
  // A refused replacement also drops the table held so far, so that no old values are answered
  // after a failure.
  if (bytes.size() != kTableBytes) {
    diag("The map tile content table holds %zu bytes instead of %zu; every tile needs its image.\n", bytes.size(),
         kTableBytes);
    table.clear();
    return false;
  }
  table = std::move(bytes);
  return true;
}

TileContentTable::Content TileContentTable::contentOf(const OSMTileIndex& tile) const {
  if (table.empty() || tile.zoom > kDeepestZoom) return IMAGE;
  const uint64_t n = uint64_t{1} << tile.zoom;
  if (tile.x >= n || tile.y >= n) return IMAGE;
  // Tiles are numbered row by row. At zoom 2, x 1 and y 2 give tile 9, whose bits start at 18:
  // byte 5 + 2 = 7 of the table, shifted right by 2.
  const uint64_t bit = 2 * (tile.y * n + tile.x);
  const size_t byte = kTileLevelOffsets[tile.zoom] + bit / 8;
  if (byte + 1 >= table.size()) return IMAGE;
  const unsigned word = static_cast<unsigned char>(table[byte]) | static_cast<unsigned char>(table[byte + 1]) << 8;
  return static_cast<Content>(word >> (bit % 8) & 3);
}

TileContentTable::Content TileContentTable::shownContentOf(OSMTileIndex tile) const {
  while (tile.zoom > kDeepestZoom) tile = OSMTileIndex{tile.x / 2, tile.y / 2, static_cast<unsigned char>(tile.zoom - 1)};
  return contentOf(tile);
}
