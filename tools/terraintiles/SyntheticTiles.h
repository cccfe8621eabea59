#ifndef VANTREL_SYNTHETICTILES_H
#define VANTREL_SYNTHETICTILES_H

#include <cstdint>
#include <string>
#include <vector>

// Synthetic terrain tiles of 1201 by 1201 heights, north row first, for tests and demonstrations.
namespace terraintiles {

using Tile = std::vector<int16_t>;

// Every sample the same height (0 is sea level).
Tile flat(int16_t height);
// Rising evenly from west to east.
Tile ramp(int16_t west, int16_t east);
// A ridge along the tile's middle meridian: peak at the middle column, base at the west and east
// edges.
Tile ridge(int16_t base, int16_t peak);
// A coast: sea (0) west of the column, land rising eastwards from there to the height at the
// east edge.
Tile coast(int column, int16_t eastHeight);
// Irregular hills around a mean height, the same for the same seed (a relief that compresses as real
// terrain does).
Tile hills(int16_t mean, int16_t amplitude, unsigned int seed);
// The tile with every sample of every step-th row and column missing.
Tile withHoles(Tile tile, int step);

// The id of the one-degree tile whose south-west corner is at the whole degrees given (longitude 0
// to 359 east, latitude -90 to 89).
int leafId(int longitude, int latitude);
// The bytes of a .terr file holding the tile.
std::string fileBytes(const Tile& tile);
// Writes <id>.terr into the folder (ending in "/"); false when it cannot be written.
bool writeTile(const std::string& folder, int id, const Tile& tile);
// The tile of a .terr file; empty when it cannot be read whole.
Tile readTile(const std::string& path);
// Sample (row, column).
inline int16_t at(const Tile& tile, int row, int column) { return tile[static_cast<size_t>(row * 1201 + column)]; }

}  // namespace terraintiles

#endif
