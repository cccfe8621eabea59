/*
 * Derives the chooser's pixel grid and its list-relative shares from the screen size and button
 * height.
 */
#include "ChooserGeometry.h"

#include <algorithm>
#include <cmath>

ChooserGeometry::ChooserGeometry(int width, int height, int buttonHeight)
    : width(width), height(height), buttonHeight(buttonHeight) {
  // For 1600 x 900 the mean is 1200, so tile is 300, border 12, columns 1576 / 300 = 5 and
  // tileWidth 315.2.
  const double mean = std::sqrt(static_cast<double>(width) * height);
  tile = std::max(1, static_cast<int>(std::floor(0.25 * mean + 0.5)));
  border = static_cast<int>(std::floor(0.01 * mean + 0.5));
  // A screen narrower than one tile still shows one column.
  columns = std::max(1, (width - 2 * border) / tile);
  const float listWidth = static_cast<float>(std::max(1, width - 2 * border));
  tileWidth = listWidth / static_cast<float>(columns);
  unit = tileWidth / listWidth;
  const float listHeight = static_cast<float>(std::max(1, height - 2 * border - 2 * buttonHeight));
  rowSpace = 0.9f * tileWidth / listHeight;
}
