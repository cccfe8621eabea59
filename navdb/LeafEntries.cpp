/*
 * Joins batches of leaf records into parallel tables ordered by leaf, and takes the summary bytes
 * that arrive afterwards. A batch must be added before its summaries: appendSummaries only fills
 * slots that add laid out and creates no run. An add that brings runs replaces the tables, so run,
 * entry and summary pointers taken earlier are invalid after it.
 */
#include "LeafEntries.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr uint8_t NOT_KEPT = 0xFF;

// Counts come from files; they stop at the top instead of wrapping round.
uint32_t saturatingAdd(uint32_t a, uint32_t b) {
  // Testing against the remaining room avoids the wrap: with a = 4294967290 the room is 5, so b =
  // 10 gives 4294967295.
  return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}

bool byLeaf(const LeafEntries::Run& a, const LeafEntries::Run& b) { return a.leaf < b.leaf; }

// Equal neighbours fail too, so leaves 3, 7, 7 go through the joining path, which makes one run of
// both 7s.
bool strictlyAscending(const std::vector<LeafEntries::Run>& runs) {
  return std::adjacent_find(runs.begin(), runs.end(), [](const LeafEntries::Run& a, const LeafEntries::Run& b) {
           return a.leaf >= b.leaf;
         }) == runs.end();
}

uint32_t kept(const LeafEntries::Run& run) { return std::min(run.summaries, run.count); }

}  // namespace

void LeafEntries::add(Batch batch) {
  if (batch.runs.empty()) return;
  if (runs.empty() && strictlyAscending(batch.runs)) {
    // The first data set, as its file lists it: taken over without copying.
    runs = std::move(batch.runs);
    entries = std::move(batch.entries);
    summaries.assign(3 * entries.size(), NOT_KEPT);
    cursor = 0;
    return;
  }
  // Stable, so records of one leaf keep their batch order; only the records move, and first still
  // points into the unsorted entries.
  std::stable_sort(batch.runs.begin(), batch.runs.end(), byLeaf);
  std::vector<Run> joined;
  joined.reserve(runs.size() + batch.runs.size());
  std::vector<int32_t> joinedEntries;
  joinedEntries.reserve(entries.size() + batch.entries.size());
  std::vector<uint8_t> joinedSummaries(3 * (entries.size() + batch.entries.size()), NOT_KEPT);
  size_t i = 0;
  size_t j = 0;
  while (i < runs.size() || j < batch.runs.size()) {
    // The smaller leaf at the two heads comes next: 2, 5 joined with 5, 9 gives 2, 5, 9, the 5
    // holding old entries before added ones.
    const int leaf = j == batch.runs.size() || (i < runs.size() && runs[i].leaf <= batch.runs[j].leaf)
                         ? runs[i].leaf
                         : batch.runs[j].leaf;
    Run out{leaf, static_cast<uint32_t>(joinedEntries.size()), 0, 0};
    if (i < runs.size() && runs[i].leaf == leaf) {
      const Run& old = runs[i++];
      joinedEntries.insert(joinedEntries.end(), entriesOf(old), entriesOf(old) + old.count);
      if (kept(old) > 0) {
        std::memcpy(joinedSummaries.data() + 3 * static_cast<size_t>(out.first), summariesOf(old), 3 * size_t{kept(old)});
      }
      out.count = old.count;
      out.summaries = old.summaries;
    }
    for (; j < batch.runs.size() && batch.runs[j].leaf == leaf; ++j) {
      const Run& added = batch.runs[j];
      const int32_t* from = batch.entries.data() + added.first;
      joinedEntries.insert(joinedEntries.end(), from, from + added.count);
      out.count += added.count;
      out.summaries = saturatingAdd(out.summaries, added.summaries);
    }
    joined.push_back(out);
  }
  // Entries that no record refers to were not copied, so the table is cut to the joined ones.
  joinedSummaries.resize(3 * joinedEntries.size());
  runs.swap(joined);
  entries.swap(joinedEntries);
  summaries.swap(joinedSummaries);
  cursor = 0;
}

bool LeafEntries::appendSummaries(int leaf, const uint8_t* bytes, uint32_t count) {
  Run* run = find(leaf);
  if (!run) return false;
  // With 4 entries and 3 summaries received, 3 more store one at byte 9 and raise the count to 6.
  const uint32_t stored = std::min(count, run->count - kept(*run));
  uint8_t* to = summariesOf(*run) + 3 * size_t{kept(*run)};
  // Most leaves list one element of a data set: three bytes are cheaper copied than handed on.
  if (stored == 1) {
    to[0] = bytes[0];
    to[1] = bytes[1];
    to[2] = bytes[2];
  } else if (stored > 1) {
    std::memcpy(to, bytes, 3 * size_t{stored});
  }
  run->summaries = saturatingAdd(run->summaries, count);
  return true;
}

size_t LeafEntries::search(int leaf) const {
  const auto found = std::lower_bound(runs.begin(), runs.end(), Run{leaf, 0, 0, 0}, byLeaf);
  if (found == runs.end() || found->leaf != leaf) return runs.size();
  return cursor = static_cast<size_t>(found - runs.begin());
}

void LeafEntries::copyTo(const Run& run, std::vector<int>& elements, std::vector<uint8_t>& staticData) const {
  elements.assign(entriesOf(run), entriesOf(run) + run.count);
  const uint8_t* bytes = summaries.data() + 3 * static_cast<size_t>(run.first);
  staticData.assign(bytes, bytes + 3 * size_t{kept(run)});
  // Continuing that case, 12 kept bytes are followed by 6 of 0xFF.
  staticData.resize(3 * size_t{run.summaries}, NOT_KEPT);
}
