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

 private:
  std::string table;
};

#endif
