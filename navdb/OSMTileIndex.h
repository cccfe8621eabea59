#ifndef VANTREL_OSMTILEINDEX_H
#define VANTREL_OSMTILEINDEX_H

#include <cstddef>
#include <functional>

// One map tile: its column and row at a zoom level.
struct OSMTileIndex {
  unsigned int x = 0;
  unsigned int y = 0;
  unsigned char zoom = 0;

  // By zoom, then x, then y.
  bool operator<(const OSMTileIndex& other) const {
    if (zoom != other.zoom) return zoom < other.zoom;
    if (x != other.x) return x < other.x;
    return y < other.y;
  }
  bool operator==(const OSMTileIndex& other) const { return x == other.x && y == other.y && zoom == other.zoom; }
  bool operator!=(const OSMTileIndex& other) const { return !(*this == other); }
  bool operator>(const OSMTileIndex& other) const { return other < *this; }
  bool operator<=(const OSMTileIndex& other) const { return !(other < *this); }
  bool operator>=(const OSMTileIndex& other) const { return !(*this < other); }
};

// For hashed containers of tiles.
struct OSMTileIndexHash {
  size_t operator()(const OSMTileIndex& tile) const {
    const unsigned long long key =
        static_cast<unsigned long long>(tile.zoom) << 56 ^ static_cast<unsigned long long>(tile.x) << 28 ^ tile.y;
    return std::hash<unsigned long long>()(key);
  }
};

#endif
