#ifndef VANTREL_OCEANTABLE_H
#define VANTREL_OCEANTABLE_H

#include <cstddef>

// The nodes of the terrain tree and one bit per node id, least significant bit first: set for a
// node whose whole area is sea or lies outside the world (the lookup answers 0 there without a
// tile). Made by tools/generate_ocean_table.py.
constexpr unsigned int TERRAIN_NODE_COUNT = 133151;
constexpr size_t OCEAN_TABLE_BYTES = (TERRAIN_NODE_COUNT + 7) / 8;
extern const unsigned char oceanTable[OCEAN_TABLE_BYTES];

// The bit of the id; false beyond the tree.
inline bool isAllOcean(unsigned int id) {
  return id < TERRAIN_NODE_COUNT && (oceanTable[id / 8] >> (id % 8) & 1) != 0;
}

#endif
