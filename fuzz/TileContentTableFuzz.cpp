// The map tile content table from any bytes: a table of another size is refused and gives every
// tile its image. In a table taken, a tile of each zoom (chosen by the input) is given a content as
// the table's writer lays it out (tools/generate_tile_content.py: per zoom a block of 4^z / 4 + 2
// bytes after the blocks of the zooms before, two bits a tile from the low bits up, row by row):
// the table reads each back, and every neighbour of a tile in its own and the other zooms reads as
// before; a tile of a deeper zoom shows what its ancestor holds. Tiles outside their zoom need their
// image.
#include "FuzzSupport.h"
#include "TileContentTable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

struct WrittenTile {
  OSMTileIndex tile;
  TileContentTable::Content content;
};

// The byte offset of the zoom's block, as the writer lays the blocks out.
uint64_t zoomBlockOffset(unsigned zoom) {
  uint64_t offset = 0;
  for (unsigned z = 0; z < zoom; ++z) offset += (uint64_t{1} << (2 * z)) / 4 + 2;
  return offset;
}

void writeTile(std::string& table, const WrittenTile& written) {
  const uint64_t n = uint64_t{1} << written.tile.zoom;
  const uint64_t bit = 2 * (written.tile.y * n + written.tile.x);
  char& byte = table[zoomBlockOffset(written.tile.zoom) + bit / 8];
  byte = static_cast<char>((static_cast<unsigned char>(byte) & ~(3u << bit % 8)) | written.content << bit % 8);
}

// Around each written tile: its eight neighbours and the tiles at its place in the other zooms.
std::vector<OSMTileIndex> neighboursOf(const std::vector<WrittenTile>& written) {
  std::vector<OSMTileIndex> tiles;
  for (const WrittenTile& w : written) {
    // Past the first row or column the index wraps round to far outside.
    for (unsigned dx : {~0u, 0u, 1u})
      for (unsigned dy : {~0u, 0u, 1u}) tiles.push_back({w.tile.x + dx, w.tile.y + dy, w.tile.zoom});
    for (unsigned char z = 0; z <= TileContentTable::kDeepestZoom + 1; ++z) {
      const int shift = static_cast<int>(z) - w.tile.zoom;
      tiles.push_back({shift >= 0 ? w.tile.x << shift : w.tile.x >> -shift, shift >= 0 ? w.tile.y << shift : w.tile.y >> -shift, z});
    }
  }
  return tiles;
}

bool isWritten(const std::vector<WrittenTile>& written, const OSMTileIndex& tile) {
  for (const WrittenTile& w : written)
    if (w.tile.x == tile.x && w.tile.y == tile.y && w.tile.zoom == tile.zoom) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small inputs stand for whole tables: repeated up to the table's size on odd lengths.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && size % 2 == 1) {
    bytes.reserve(2 * TileContentTable::kTableBytes);
    while (bytes.size() < TileContentTable::kTableBytes) bytes += bytes;
    bytes.resize(TileContentTable::kTableBytes);
  }
  TileContentTable before;
  if (before.setBytes(bytes) != (bytes.size() == TileContentTable::kTableBytes))
    fuzzFailure("a table of the wrong size is judged wrongly");
  if (zoomBlockOffset(TileContentTable::kDeepestZoom + 1) != TileContentTable::kTableBytes)
    fuzzFailure("the table's size is not that of its zoom blocks");
  if (!before.isLoaded()) {
    if (before.contentOf({0, 0, 0}) != TileContentTable::IMAGE) fuzzFailure("a refused table gives a tile no image");
    return 0;
  }
  // Tile places from the first bytes of the table, one per zoom.
  std::vector<WrittenTile> written;
  for (unsigned char zoom = 0; zoom <= TileContentTable::kDeepestZoom; ++zoom) {
    const unsigned mask = (1u << zoom) - 1;
    const auto at = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i % bytes.size()]); };
    const unsigned x = (at(4u * zoom) | at(4u * zoom + 1) << 8) & mask;
    const unsigned y = (at(4u * zoom + 2) | at(4u * zoom + 3) << 8) & mask;
    written.push_back({{x, y, zoom}, static_cast<TileContentTable::Content>((at(4u * zoom) >> 4 ^ zoom) & 3)});
  }
  std::string changed = bytes;
  for (const WrittenTile& w : written) writeTile(changed, w);
  TileContentTable after;
  after.setBytes(std::move(changed));
  for (const WrittenTile& w : written)
    if (after.contentOf(w.tile) != w.content) fuzzFailure("a tile reads another content than its two bits");
  // Past the deepest zoom a tile shows what its ancestor there holds.
  const OSMTileIndex& deepest = written.back().tile;
  for (unsigned char zoom = TileContentTable::kDeepestZoom + 1; zoom <= TileContentTable::kDeepestZoom + 3; ++zoom) {
    const unsigned shift = zoom - TileContentTable::kDeepestZoom;
    const OSMTileIndex below{(deepest.x << shift) + (1u << shift) - 1, deepest.y << shift, zoom};
    if (after.shownContentOf(below) != written.back().content) fuzzFailure("a deeper tile shows another content than its ancestor");
  }
  for (const OSMTileIndex& tile : neighboursOf(written)) {
    const unsigned n = 1u << tile.zoom;
    const bool outside = tile.zoom > TileContentTable::kDeepestZoom || tile.x >= n || tile.y >= n;
    if (outside && after.contentOf(tile) != TileContentTable::IMAGE) fuzzFailure("a tile outside the table needs no image");
    if (!isWritten(written, tile) && after.contentOf(tile) != before.contentOf(tile))
      fuzzFailure("writing one tile changed another");
  }
  return 0;
}
