#ifndef VANTREL_AREATABLE_H
#define VANTREL_AREATABLE_H

#include "AreaLeaf.h"
#include "DeferredLeafRecords.h"
#include "IArea.h"
#include "LeafEntries.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The world-wide area tree, by area index (the root is 0). Its shape is fixed, so an area object is
// made from its index when it is first asked for and then kept as long as the table; the entries
// that data sets give leaves no one has asked for stay in one flat table. Once a leaf's object is
// made, the object holds the leaf's entries and summaries, and every change goes to it.
//
// The records that data sets' leaf list and summary files give leaves not made yet wait, read and
// checked, until the flat table is first looked into or a leaf is made; made leaves get theirs at
// once.
class AreaTable {
 public:
  static constexpr int AREA_COUNT = 431576;
  static constexpr int LEAF_COUNT = 259200;

  AreaTable();
  ~AreaTable();
  AreaTable(const AreaTable&) = delete;
  AreaTable& operator=(const AreaTable&) = delete;

  // Null outside 0 to AREA_COUNT - 1. The area stays valid as long as the table.
  IArea* get(int index) const {
    if (!inTable(index)) return nullptr;
    IArea* area = madeArea(index);
    return area ? area : make(index);
  }
  // The leaf's object if it was made already; null for nodes and for leaves not asked for yet.
  AreaLeaf* madeLeaf(int index) const {
    IArea* area = inTable(index) ? madeArea(index) : nullptr;
    return area && area->isLeaf() ? static_cast<AreaLeaf*>(area) : nullptr;
  }
  // The indexes of the leaves whose objects were made, in the order they were made.
  const std::vector<int>& getMadeLeaves() const { return madeLeaves; }
  // The entries of the leaves whose objects were not made yet (runs of made leaves are stale).
  LeafEntries& getLeafEntries() {
    settle();
    return entries;
  }
  const LeafEntries& getLeafEntries() const {
    settle();
    return entries;
  }
  // Takes a data set's leaf list or summary records as DeferredLeafRecords does.
  bool addLeafLists(PageBuffer words, uint64_t bytes, int setNumber) {
    return deferred.addLeafLists(std::move(words), bytes, setNumber, *this);
  }
  bool addSummaries(PageBuffer bytes, uint64_t size) {
    return deferred.addSummaries(std::move(bytes), size, *this);
  }
  // Every leaf from index first to first + count - 1 holds three summary bytes per entry. Waiting
  // records that are balanced stay waiting, since they cannot change the answer.
  bool everyLeafSummarised(int first, int count) const;

 private:
  // The made areas by index, in chunks allocated when an area of theirs is first made.
  static constexpr int CHUNK = 512;
  static constexpr int CHUNK_COUNT = (AREA_COUNT + CHUNK - 1) / CHUNK;

  static bool inTable(int index) { return static_cast<unsigned int>(index) < static_cast<unsigned int>(AREA_COUNT); }
  IArea* madeArea(int index) const {
    const std::unique_ptr<IArea*[]>& chunk = made[index / CHUNK];
    return chunk ? chunk[index % CHUNK] : nullptr;
  }
  IArea* make(int index) const;
  void settle() const {
    if (!deferred.empty()) applyDeferred();
  }
  void applyDeferred() const;

  mutable std::unique_ptr<IArea*[]> made[CHUNK_COUNT];
  mutable std::vector<std::unique_ptr<IArea>> owned;
  mutable std::vector<int> madeLeaves;
  mutable LeafEntries entries;
  mutable DeferredLeafRecords deferred;
};

#endif
