/*
 * Completes each tile index chosen by the global addBestResolutionTileIndices with its content and
 * its two corner positions.
 */
#include "MapTileCatalogue.h"

#include "TileContentTable.h"
#include "osmTiles.h"

#include <algorithm>

MapTileCatalogue::MapTileCatalogue(const TileContentTable& contents) : contents(contents) {}

void MapTileCatalogue::addBestResolutionTileIndices(std::vector<Tile>& out, int highestZoom,
                                                    const ChartPosition& northWest, const ChartPosition& southEast,
                                                    double screenFraction, int pixelBudget) {
  // A negative highestZoom is raised to 0 first, because converting -1 to unsigned would give a
  // huge zoom limit.
  std::vector<OSMTileIndex> tiles;
  ::addBestResolutionTileIndices(tiles, northWest, southEast, screenFraction, pixelBudget,
                                 static_cast<unsigned>(std::max(0, highestZoom)));
  // Tiles already in out are kept and the new ones follow them.
  out.reserve(out.size() + tiles.size());
  for (const OSMTileIndex& tile : tiles) {
    out.push_back(Tile{tile, contentOf(tile), tileNorthWest(tile), tileSouthEast(tile)});
  }
}

int MapTileCatalogue::contentOf(const OSMTileIndex& tile) const { return contents.shownContentOf(tile); }
