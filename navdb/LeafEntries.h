#ifndef VANTREL_LEAFENTRIES_H
#define VANTREL_LEAFENTRIES_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The entries that data sets' files give the leaves of the area tree, in one flat table: for each
// leaf with entries a run of element indexes and, three bytes per entry in the same order, their
// summaries. Summaries are counted as they arrive, as if appended to the leaf's list of summary
// bytes; those beyond the run's entries are counted but not kept, so such a leaf still shows more
// summaries than entries.
class LeafEntries {
 public:
  struct Run {
    int32_t leaf;
    // The run's entries are the table's entries first to first + count - 1.
    uint32_t first;
    uint32_t count;
    // Summaries received; the bytes of the first min(summaries, count) are kept.
    uint32_t summaries;
  };
  // Records in the order of their file. The entries of a run are the batch's entries first to
  // first + count - 1; a run may also bring summaries without entries.
  struct Batch {
    std::vector<Run> runs;
    std::vector<int32_t> entries;
  };

  // Appends each record's entries and summary count after what its leaf holds; records of one leaf
  // follow each other in batch order.
  void add(Batch batch);
  // Keeps the summaries after those the leaf has received; false when the leaf has no run.
  bool appendSummaries(int leaf, const uint8_t* bytes, uint32_t count);

  // Sorted by leaf, one run per leaf.
  const std::vector<Run>& getRuns() const { return runs; }
  // Null when the leaf has no run. Searches on from the last run found first, since files list
  // their leaves in ascending order.
  Run* find(int leaf) {
    const size_t at = positionOf(leaf);
    return at < runs.size() ? &runs[at] : nullptr;
  }
  const Run* find(int leaf) const {
    const size_t at = positionOf(leaf);
    return at < runs.size() ? &runs[at] : nullptr;
  }
  const int32_t* entriesOf(const Run& run) const { return entries.data() + run.first; }
  // Three bytes per entry of the run; 0xFF for entries whose summary has not arrived.
  uint8_t* summariesOf(const Run& run) { return summaries.data() + 3 * static_cast<size_t>(run.first); }
  // The run as a leaf lists it: its entries, and three bytes per received summary (0xFF for
  // summaries whose bytes were not kept).
  void copyTo(const Run& run, std::vector<int>& elements, std::vector<uint8_t>& staticData) const;

 private:
  size_t positionOf(int leaf) const {
    if (cursor < runs.size() && runs[cursor].leaf == leaf) return cursor;
    if (cursor + 1 < runs.size() && runs[cursor + 1].leaf == leaf) return ++cursor;
    return search(leaf);
  }
  size_t search(int leaf) const;

  std::vector<Run> runs;
  std::vector<int32_t> entries;
  std::vector<uint8_t> summaries;
  // The position of the run found last.
  mutable size_t cursor = 0;
};

#endif
