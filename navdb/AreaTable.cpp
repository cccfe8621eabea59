/*
 * Turns an area index into its object on first request and checks that leaves have their
 * summaries. A leaf's entries move from the flat table into its object when that is made, so the
 * check looks at objects for made leaves and at runs for the others.
 */
#include "AreaTable.h"

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "areaTree.h"

AreaTable::AreaTable() = default;

AreaTable::~AreaTable() = default;

// The index must be in range and not made yet; a second object would take the first one's place in
// the chunk.
IArea* AreaTable::make(int index) const {
  AreaPlace place{};
  locateArea(index, place);
  std::unique_ptr<IArea> area;
  if (place.level == LEAF_LEVEL) {
    // Waiting records must reach the flat table before the leaf copies its run from there.
    settle();
    auto leaf = std::make_unique<AreaLeaf>(place.northWest, place.southEast, place.parent);
    if (const LeafEntries::Run* run = entries.find(index)) entries.copyTo(*run, leaf->elements, leaf->staticData);
    madeLeaves.push_back(index);
    area = std::move(leaf);
  } else {
    auto node = std::make_unique<AreaNode>(place.northWest, place.southEast, place.parent);
    node->children = childrenOfArea(index);
    area = std::move(node);
  }
  std::unique_ptr<IArea*[]>& chunk = made[index / CHUNK];
  // The trailing parentheses zero the pointers, and null means not made.
  if (!chunk) chunk.reset(new IArea*[CHUNK]());
  chunk[index % CHUNK] = area.get();
  owned.push_back(std::move(area));
  return chunk[index % CHUNK];
}

void AreaTable::applyDeferred() const { deferred.applyTo(*this, entries); }

bool AreaTable::everyLeafSummarised(int first, int count) const {
  if (!deferred.isBalanced()) settle();
  const auto below = [&](int leaf) { return leaf >= first && leaf < first + count; };
  for (const int index : madeLeaves) {
    const AreaLeaf* leaf = static_cast<const AreaLeaf*>(madeArea(index));
    if (below(index) && leaf->staticData.size() != 3 * leaf->elements.size()) return false;
  }
  for (const LeafEntries::Run& run : entries.getRuns()) {
    if (below(run.leaf) && run.summaries != run.count && !madeArea(run.leaf)) return false;
  }
  return true;
}
