/*
 * Builds artificial height tiles, numbers them and moves them to and from compressed .terr files.
 * The sloped and hilly shapes hand a formula to one shared loop, which fills the samples row by
 * row. fileBytes compresses a tile in memory and writeTile stores those bytes under the tile's id;
 * readTile goes the other way and answers failure with an empty tile.
 */
#include "SyntheticTiles.h"

#include "MMData.h"
#include "terrainStream.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace terraintiles {

namespace {

template <typename Height>
Tile byColumn(Height height) {
  Tile tile(TILE_SAMPLES);
  for (int row = 0; row < TILE_SIDE; ++row) {
    for (int column = 0; column < TILE_SIDE; ++column) tile[static_cast<size_t>(row * TILE_SIDE + column)] = height(row, column);
  }
  return tile;
}

// Limits the value before the conversion, so that a steep formula cannot wrap around in int16_t:
// 40000 becomes 32000.
int16_t clampHeight(double value) { return static_cast<int16_t>(std::lround(std::fmax(-32000.0, std::fmin(32000.0, value)))); }

}  // namespace

Tile flat(int16_t height) { return Tile(TILE_SAMPLES, height); }

Tile ramp(int16_t west, int16_t east) {
  return byColumn([=](int, int column) { return clampHeight(west + (east - west) * column / static_cast<double>(TILE_LAST)); });
}

Tile ridge(int16_t base, int16_t peak) {
  return byColumn([=](int, int column) {
    const double fromMiddle = std::fabs(column - TILE_LAST / 2.0) / (TILE_LAST / 2.0);
    return clampHeight(peak - (peak - base) * fromMiddle);
  });
}

Tile coast(int coastColumn, int16_t eastHeight) {
  return byColumn([=](int, int column) {
    if (column < coastColumn) return static_cast<int16_t>(0);
    // Starts at 1 so that the coast column is already land: coast(300, 900) gives 0 at column 299
    // and 1 at column 300.
    return clampHeight(1 + (eastHeight - 1) * (column - coastColumn) / static_cast<double>(TILE_LAST - coastColumn));
  });
}

Tile hills(int16_t mean, int16_t amplitude, unsigned int seed) {
  const double a = 0.011 + (seed % 7) * 0.001, b = 0.017 + (seed % 5) * 0.001;
  return byColumn([=](int row, int column) {
    // The three terms reach at most 1, 0.5 and 0.25, so dividing by 1.75 below keeps the waves
    // within the amplitude around the mean.
    const double wave = std::sin(column * a + seed) * std::cos(row * b) + 0.5 * std::sin((row + column) * 0.053 + seed) +
                        0.25 * std::sin(row * 0.21 - column * 0.17);
    // A little noise in the last metre, as measured heights have.
    const unsigned int noise = (static_cast<unsigned int>(row) * 73856093u ^ static_cast<unsigned int>(column) * 19349663u ^ seed) % 3;
    return clampHeight(mean + amplitude * wave / 1.75 + noise);
  });
}

Tile withHoles(Tile tile, int step) {
  for (int row = 0; row < TILE_SIDE; ++row) {
    for (int column = 0; column < TILE_SIDE; ++column) {
      // Row 0 and column 0 are missing for any step; step is a divisor and must not be 0.
      if (row % step == 0 || column % step == 0) tile[static_cast<size_t>(row * TILE_SIDE + column)] = MISSING_SAMPLE;
    }
  }
  return tile;
}

// Walks down a tree of nested grids over 400 by 200 degrees, numbered parent first, then each
// child's whole subtree. A child's id is therefore its parent's plus 1 plus the subtree sizes of
// the siblings before it. For (8, 47) the running id is 26631, 27697, 27857, 27858, 27859 and
// finally 27860. The added 0.5 aims at the tile's centre, away from cell borders.
int leafId(int longitude, int latitude) {
  static const int columns[] = {5, 5, 2, 2, 2, 2}, rows[] = {5, 5, 2, 2, 2, 1};
  static const int subtree[] = {133151, 5326, 213, 53, 13, 3, 1};
  int id = 0;
  double west = 0, north = 100, width = 400, height = 200;
  for (int level = 0; level < 6; ++level) {
    width /= columns[level];
    height /= rows[level];
    const int c = static_cast<int>(std::floor((longitude + 0.5 - west) / width));
    const int r = static_cast<int>(std::floor((north - (latitude + 0.5)) / height));
    id += 1 + (r * columns[level] + c) * subtree[level + 1];
    west += c * width;
    north -= r * height;
  }
  return id;
}

std::string fileBytes(const Tile& tile) {
  char* bytes = nullptr;
  size_t size = 0;
  std::FILE* memory = open_memstream(&bytes, &size);
  if (!memory) return "";
  const int result = compressBufferToFile(memory, reinterpret_cast<const char*>(tile.data()), TILE_BYTES);
  // The stream sets bytes and size for good only when it is closed, so the copy has to come after;
  // the buffer is then ours to free.
  std::fclose(memory);
  std::string out(bytes, size);
  std::free(bytes);
  return result == Z_OK ? out : "";
}

bool writeTile(const std::string& folder, int id, const Tile& tile) {
  const std::string bytes = fileBytes(tile);
  std::ofstream out(folder + std::to_string(id) + ".terr", std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && static_cast<bool>(out);
}

Tile readTile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  Tile tile(TILE_SAMPLES);
  int length = 0;
  const bool read = compressedFileToBuffer(file, length, reinterpret_cast<char*>(tile.data())) != nullptr &&
                    length == TILE_BYTES;
  std::fclose(file);
  return read ? tile : Tile();
}

}  // namespace terraintiles
