#ifndef VANTREL_AREATREE_H
#define VANTREL_AREATREE_H

// Building the world-wide area tree and changing the element lists of its leaves. Every function
// takes the flat area array of AreaTable (431,576 entries, entry 0 the root).

#include <istream>
#include <cstddef>
#include <string>

class AreaNode;
class IArea;
class IChartElement;

// Creates all areas into the array: the root, then levels of 5x5, 3x3, 3x3, 2x2, 2x2, 2x2 and 2x1
// (columns x rows) divisions numbered in pre-order, columns west to east, rows north to south.
// With verbose each new area index is printed.
void createWorldWideAreaTree(bool verbose, IArea** areas);
// How one level divides each area of the level above.
struct AreaDivision {
  int columns;
  int rows;
};

// The recursive step: divides the node by the first of the levels and its children by the rest.
// The node's index is the counter's value on entry.
void subdivideArea(AreaNode* node, const AreaDivision* levels, size_t levelCount, int* counter, bool verbose,
                   IArea** areas);

// Appends a data set's leaf lists from its AreaLeafes.dat as element indexes of data set setNumber
// (without summaries). Returns false when the file was missing, of another version or malformed;
// what was read before a malformed record stays.
bool mergeAreaLeafes(const std::string& path, int setNumber, IArea** areas);
bool mergeAreaLeafes(std::istream& in, int setNumber, IArea** areas);

// Places the element under the area by its area-defining points (segments longer than 10 km are
// sampled every 10 km); a leaf it touches gets the index and the element's summary.
void updateAreaTree(IArea* area, IChartElement* element, int index, IArea** areas);
// Removes the index and its summaries from every leaf.
void deleteElementFromAreaTree(int index, IArea** areas);

#endif
