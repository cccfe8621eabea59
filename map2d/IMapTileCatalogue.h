#ifndef VANTREL_IMAPTILECATALOGUE_H
#define VANTREL_IMAPTILECATALOGUE_H

#include "ChartPosition.h"
#include "OSMTileIndex.h"

#include <vector>

// What the map uses of the catalogue of installed map tiles that the downloads keep: the best
// available tiles over a rectangle.
class IMapTileCatalogue {
 public:
  // What a tile holds: an image of its own, or one uniform kind of ground.
  enum Content { IMAGE = 0, WATER = 1, LAND = 2, ICE = 3 };
  struct Tile {
    OSMTileIndex index;
    int content;
    ChartPosition northWest;
    ChartPosition southEast;
  };

  virtual ~IMapTileCatalogue() = default;
  // Appends the tiles of the best available resolution, up to the zoom level, that cover the
  // rectangle at the share of the screen the map takes, within the pixel budget.
  virtual void addBestResolutionTileIndices(std::vector<Tile>& out, int highestZoom, const ChartPosition& northWest,
                                            const ChartPosition& southEast, double screenFraction,
                                            int pixelBudget) = 0;
};

#endif
