#ifndef VANTREL_MMDATA_H
#define VANTREL_MMDATA_H

#include "ITerrainData.h"

#include <cstdint>

// The grid of a terrain tile: 1201 by 1201 heights in metres, north row first, each row west to
// east; neighbouring tiles of one level share their edge lines.
constexpr int TILE_SIDE = 1201;
constexpr int TILE_LAST = TILE_SIDE - 1;
constexpr int TILE_SAMPLES = TILE_SIDE * TILE_SIDE;
constexpr int TILE_BYTES = TILE_SAMPLES * 2;
// A hole in the data.
constexpr int16_t MISSING_SAMPLE = -32768;
// The lookup's answer for a node that has no tile at all.
constexpr int16_t NO_TILE = -32767;

// One tile's heights; null heights: the tile has no data (no file, an unreadable or damaged file,
// or a level with no data below it).
class MMData : public ITerrainData {
 public:
  // Takes the array, which may be null.
  explicit MMData(int16_t* heights = nullptr) : heights(heights) {}
  ~MMData() override { delete[] heights; }
  MMData(const MMData&) = delete;
  MMData& operator=(const MMData&) = delete;

  int16_t* heights;
};

#endif
