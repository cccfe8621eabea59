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

// The tiles are drawn at the panel's scale, so they are sized by the panel, not the screen: the
// side is the power of two nearest to the panel's longer side, at least 64 pixels and capped by
// the driver's largest texture. Every driver takes such sides, and their even length keeps a
// tile turned in track-up on the same pixels as the elements drawn directly (a side of odd length
// blurred thin lines by half a pixel). The grid covers the panel's diagonal plus a quarter of its
// height, and about twice the panel each way.
TileGridSize tileGridSize(irr::core::dimension2du maxTexture, int panelWidth, int panelHeight);

#endif
