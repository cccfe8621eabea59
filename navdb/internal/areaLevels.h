#ifndef VANTREL_AREALEVELS_H
#define VANTREL_AREALEVELS_H

// The divisions of the world-wide area tree and the level of an area computed from its index, for
// the navigation database's own loops that ask this of every record.

#include "AreaTable.h"
#include "areaTree.h"

#include <cstdint>

namespace areaLevels {

// How one level divides each area of the level above.
struct AreaDivision {
  int columns;
  int rows;
};

inline constexpr AreaDivision DIVISIONS[LEAF_LEVEL] = {{5, 5}, {3, 3}, {3, 3}, {2, 2}, {2, 2}, {2, 2}, {2, 1}};

// How many areas the subtree of an area of each level holds, the area included.
struct SubtreeSizes {
  int onLevel[LEAF_LEVEL + 1];
};

constexpr SubtreeSizes subtreeSizes() {
  SubtreeSizes sizes{};
  sizes.onLevel[LEAF_LEVEL] = 1;
  for (int level = LEAF_LEVEL - 1; level >= 0; --level) {
    sizes.onLevel[level] = 1 + DIVISIONS[level].columns * DIVISIONS[level].rows * sizes.onLevel[level + 1];
  }
  return sizes;
}

inline constexpr SubtreeSizes SUBTREE = subtreeSizes();
static_assert(SUBTREE.onLevel[0] == AreaTable::AREA_COUNT, "the divisions make the whole tree");

// Below each node its children's subtrees follow one another, so an index's offset within the
// subtree of its level-3 ancestor tells its level; this table holds the levels by that offset.
struct LevelsBelowLevel3 {
  uint8_t level[SUBTREE.onLevel[3]];
};

constexpr LevelsBelowLevel3 levelsBelowLevel3() {
  LevelsBelowLevel3 table{};
  for (int offset = 0; offset < SUBTREE.onLevel[3]; ++offset) {
    int level = 3;
    for (int within = offset; within != 0; ++level) within = (within - 1) % SUBTREE.onLevel[level + 1];
    table.level[offset] = static_cast<uint8_t>(level);
  }
  return table;
}

inline constexpr LevelsBelowLevel3 LEVELS_BELOW_LEVEL_3 = levelsBelowLevel3();

// The level of an area; the index must be in the tree.
inline int levelOf(int index) {
  if (index == 0) return 0;
  const int below1 = (index - 1) % SUBTREE.onLevel[1];
  if (below1 == 0) return 1;
  const int below2 = (below1 - 1) % SUBTREE.onLevel[2];
  if (below2 == 0) return 2;
  return LEVELS_BELOW_LEVEL_3.level[(below2 - 1) % SUBTREE.onLevel[3]];
}

}  // namespace areaLevels

#endif
