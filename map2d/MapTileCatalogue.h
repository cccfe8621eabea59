#ifndef VANTREL_MAPTILECATALOGUE_H
#define VANTREL_MAPTILECATALOGUE_H

#include "IMapTileCatalogue.h"

class TileContentTable;

// The map's tiles over a rectangle at the best resolution for its share of the screen, each with
// what it holds: a uniform tile (open water, plain land, ice) is drawn with that kind's texture,
// every other one from its downloaded image.
class MapTileCatalogue : public IMapTileCatalogue {
 public:
  // The table stays owned by the caller and must outlive the catalogue.
  explicit MapTileCatalogue(const TileContentTable& contents);
  void addBestResolutionTileIndices(std::vector<Tile>& out, int highestZoom, const ChartPosition& northWest,
                                    const ChartPosition& southEast, double screenFraction, int pixelBudget) override;
  // The tile's shown content (TileContentTable::shownContentOf).
  int contentOf(const OSMTileIndex& tile) const;

 private:
  const TileContentTable& contents;
};

#endif
