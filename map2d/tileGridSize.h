#ifndef VANTREL_TILEGRIDSIZE_H
#define VANTREL_TILEGRIDSIZE_H

#include <dimension2d.h>

// The square texture tiles of a map panel: their side in pixels and how many columns and rows of
// them cover the panel with room to turn it.
struct TileGridSize {
  int side;
  int columns;
  int rows;
};

// The side is a power of two near twice the screen's longer side (at least twice the largest
// power of two within its diagonal), capped by the driver's largest texture; the grid covers the
// panel's diagonal plus a quarter of its height, and at least twice the panel each way.
TileGridSize tileGridSize(irr::core::dimension2du screen, irr::core::dimension2du maxTexture, int panelWidth,
                          int panelHeight);

#endif
