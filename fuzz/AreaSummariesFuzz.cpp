// AreaLeafesAcc.dat: summaries appended to the leaves of an area table (leaf 7 with its object and
// its summaries complete, leaves 8 and 18179 with entries in the flat table), then the check that
// every entry has one. Each input starts from the same state. A plain reading of the file's layout
// says how the reading ends, what each leaf must receive and so what the check must answer; the
// check must say the same again once every leaf was made from the flat table.

#include "AreaLeaf.h"
#include "AreaTable.h"
#include "FuzzSupport.h"
#include "areaSummaries.h"
#include "areaTree.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int MADE_LEAF = 7;
const std::vector<uint8_t> MADE_SUMMARIES = {1, 2, 3, 4, 5, 6};

// Entries per leaf: leaf 7 through its object, the others through the leaf list file.
const std::map<int, size_t> ENTRIES = {{MADE_LEAF, 2}, {8, 1}, {18179, 2}};

std::string leafFile() {
  const std::vector<int32_t> records = {8, 1, 3, 18179, 2, 4, 5};
  return std::string(1, '\1') + std::string(reinterpret_cast<const char*>(records.data()), records.size() * 4);
}

struct Expected {
  SummaryFile ending = SummaryFile::UNUSABLE;
  // The summary bytes each leaf receives, in file order.
  std::map<int, std::vector<uint8_t>> received;
};

int32_t int32At(const std::string& bytes, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// Version 2, then records of leaf index, count and three bytes per count; the reading stops at the
// first record that is cut short or names no area, and what a node receives is dropped.
Expected expectedOf(const std::string& bytes) {
  Expected expected;
  if (bytes.size() < 4 || int32At(bytes, 0) != SUMMARY_FILE_VERSION) return expected;
  expected.ending = SummaryFile::MALFORMED;
  size_t at = 4;
  while (at < bytes.size()) {
    if (bytes.size() - at < 8) return expected;
    const int32_t leaf = int32At(bytes, at);
    const int32_t count = int32At(bytes, at + 4);
    at += 8;
    if (leaf < 0 || leaf >= AreaTable::AREA_COUNT || count < 0) return expected;
    const size_t length = static_cast<size_t>(count) * 3;
    if (length > bytes.size() - at) return expected;
    if (isLeafIndex(leaf)) {
      std::vector<uint8_t>& target = expected.received[leaf];
      target.insert(target.end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
    }
    at += length;
  }
  expected.ending = SummaryFile::COMPLETE;
  return expected;
}

size_t entriesOf(int leaf) {
  const auto found = ENTRIES.find(leaf);
  return found == ENTRIES.end() ? 0 : found->second;
}

// Every leaf holds three summary bytes per entry.
bool completeIn(const Expected& expected) {
  for (const auto& entries : ENTRIES) {
    const size_t received = expected.received.count(entries.first) ? expected.received.at(entries.first).size() : 0;
    const size_t before = entries.first == MADE_LEAF ? MADE_SUMMARIES.size() : 0;
    if (before + received != 3 * entries.second) return false;
  }
  for (const auto& received : expected.received) {
    if (!ENTRIES.count(received.first) && !received.second.empty()) return false;
  }
  return true;
}

// What the leaf's object holds: the made leaf all it received after its own summaries; a leaf made
// from the flat table the bytes of its entries' summaries, and 0xFF for summaries beyond its
// entries, which the flat table counts but does not keep.
std::vector<uint8_t> summariesOf(int leaf, const std::vector<uint8_t>& received) {
  if (leaf == MADE_LEAF) {
    std::vector<uint8_t> all = MADE_SUMMARIES;
    all.insert(all.end(), received.begin(), received.end());
    return all;
  }
  std::vector<uint8_t> kept = received;
  for (size_t i = 3 * entriesOf(leaf); i < kept.size(); ++i) kept[i] = 0xFF;
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string leaves = leafFile();
  AreaTable areas;
  auto* made = static_cast<AreaLeaf*>(areas.get(MADE_LEAF));
  made->elements = {1, 2};
  made->staticData = MADE_SUMMARIES;
  std::istringstream leafIn(leaves);
  mergeAreaLeafes(leafIn, 0, areas);

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  const SummaryFile ending = loadAreaSummaries(in, areas);
  const Expected expected = expectedOf(bytes);
  if (ending != expected.ending) fuzzFailure("the reading ends otherwise than the file's layout says");
  const bool complete = completeIn(expected);
  if (checkStaticDataSanity(areas, 0) != complete) fuzzFailure("the check misjudges the summaries as read");

  for (const auto& entries : ENTRIES) {
    const auto found = expected.received.find(entries.first);
    const std::vector<uint8_t> received = found == expected.received.end() ? std::vector<uint8_t>() : found->second;
    if (static_cast<AreaLeaf*>(areas.get(entries.first))->staticData != summariesOf(entries.first, received))
      fuzzFailure("a leaf received other summaries than the file holds for it");
  }
  for (const auto& received : expected.received) {
    if (static_cast<AreaLeaf*>(areas.get(received.first))->staticData != summariesOf(received.first, received.second))
      fuzzFailure("a leaf without entries received other summaries than the file holds for it");
  }
  if (checkStaticDataSanity(areas, 0) != complete) fuzzFailure("making the leaves changed the summary check");
  return 0;
}
