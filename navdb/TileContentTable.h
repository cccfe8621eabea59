#ifndef VANTREL_TILECONTENTTABLE_H
#define VANTREL_TILECONTENTTABLE_H

#include "OSMTileIndex.h"

#include <cstddef>
#include <string>

// Which map tiles of zoom 0 to 11 show one kind of ground only and need no image: two bits per
// tile, read from media/tileContent.bin (tools/generate_tile_content.py). A table that is missing
// or of another size is refused, and every tile then needs its own image.
class TileContentTable {
 public:
  enum Content { IMAGE = 0, WATER = 1, LAND = 2, ICE = 3 };
  static constexpr size_t kTableBytes = 1398125;
  static constexpr unsigned kDeepestZoom = 11;

  // False (and the table empty) when the file cannot be read or has another size.
  bool load(const std::string& path);
  // The same for bytes in memory.
  bool setBytes(std::string bytes);
  bool isLoaded() const { return !table.empty(); }
  // IMAGE for tiles beyond zoom 11, outside their level, or while no table is loaded.
  Content contentOf(const OSMTileIndex& tile) const;
  // What the tile shows: its own value, and past zoom 11 that of its ancestor at zoom 11. Only the
  // tile's own value counts up to there: a tile may be uniform at its zoom only because its
  // islands are below a pixel, and its children must still show their land.
  Content shownContentOf(OSMTileIndex tile) const;

 private:
  std::string table;
};

#endif
