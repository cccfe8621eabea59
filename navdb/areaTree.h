#ifndef VANTREL_AREATREE_H
#define VANTREL_AREATREE_H

// The fixed shape of the world-wide area tree and the changes of its leaves' entries. The root 0 is
// divided by levels of 5x5, 3x3, 3x3, 2x2, 2x2, 2x2 and 2x1 (columns x rows) divisions, columns west
// to east, rows north to south, and the areas are numbered in pre-order. So everything about an area
// follows from its index, and the areas below an area are the indexes right after it.

#include "ChartPosition.h"

#include <istream>
#include <string>
#include <vector>

class AreaTable;
class IArea;
class IChartElement;

// The level of the 0.5 by 0.5 degree leaves; the root is level 0.
constexpr int LEAF_LEVEL = 7;

// Where an area lies, computed from its index.
struct AreaPlace {
  ChartPosition northWest;
  ChartPosition southEast;
  // -1 for the root.
  int parent;
  int level;
};

// False for an index outside 0 to 431,575.
bool locateArea(int index, AreaPlace& place);
bool isLeafIndex(int index);
// The areas of the subtree below and including the area: indexes index to index + size - 1. 0 for an
// index outside the tree.
int subtreeSize(int index);
// The children's indexes in creation order; empty for a leaf or an index outside the tree.
std::vector<int> childrenOfArea(int index);

// Appends a data set's leaf lists from its AreaLeafes.dat as element indexes of data set setNumber
// (without summaries): made leaves get them at once, the others when the table is first looked
// into (AreaTable). Returns false when the file was malformed; what was read before a malformed
// record stays. A missing file or one of another version adds nothing and counts as sound.
bool mergeAreaLeafes(const std::string& path, int setNumber, AreaTable& areas);
bool mergeAreaLeafes(std::istream& in, int setNumber, AreaTable& areas);

// Places the element under the area by its area-defining points (segments longer than 10 km are
// sampled every 10 km); a leaf it touches gets the index and the element's summary. The children of
// a node are taken from the table.
void updateAreaTree(IArea* area, IChartElement* element, int index, AreaTable* areas);
// Removes the index and its summaries from every leaf.
void deleteElementFromAreaTree(int index, AreaTable& areas);

#endif
