#ifndef VANTREL_CHOOSERGEOMETRY_H
#define VANTREL_CHOOSERGEOMETRY_H

// The grid of the profile chooser for a screen of W x H pixels: square tiles of a quarter of the
// screen's geometric mean size, as many columns as fit between the borders.
struct ChooserGeometry {
  ChooserGeometry(int width, int height, int buttonHeight);

  int width;
  int height;
  int buttonHeight;
  int tile;     // T: the tile size in pixels
  int border;   // B: the border in pixels
  int columns;  // C, at least 1
  float tileWidth;     // w: the list width shared by the columns, pixels
  float unit;          // u: a tile's share of the list width (1 / C)
  float rowSpace;      // r: a tile row's share of the list height
};

#endif
