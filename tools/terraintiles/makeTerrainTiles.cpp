// Writes a small synthetic terrain set into a terrain folder, for demonstrations: a coast with a
// ramp inland and a ridge, around 8 to 11 E and 46 to 48 N, and the dirty marker, so that the
// program computes the coarser levels at its next start.
#include "SyntheticTiles.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s <terrain folder>\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.empty() || folder.back() != '/') folder += "/";
  using namespace terraintiles;
  const bool written = writeTile(folder, leafId(8, 47), coast(300, 900)) && writeTile(folder, leafId(9, 47), ramp(900, 2400)) &&
                       writeTile(folder, leafId(10, 47), ridge(1200, 3200)) &&
                       writeTile(folder, leafId(8, 46), hills(600, 400, 1)) && writeTile(folder, leafId(9, 46), hills(1400, 900, 2)) &&
                       writeTile(folder, leafId(10, 46), hills(2000, 1100, 3));
  std::ofstream marker(folder + "dirty.ini");
  marker << "dirty=1\n";
  if (!written || !marker) {
    std::fprintf(stderr, "Could not write the tiles into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
