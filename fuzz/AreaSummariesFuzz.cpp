// AreaLeafesAcc.dat: summaries appended to the leaves of an area array, then the check that every
// entry has one. Every entry is one of two leaves below the root or a node, and each input starts
// from the same state. A plain reading of the file's layout says what each leaf must receive, how
// the reading ends, and so what the check must answer.

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "AreaTable.h"
#include "FuzzSupport.h"
#include "areaSummaries.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

AreaLeaf first({0, 90}, {0.5, 89.5}, 0);
AreaLeaf second({0.5, 90}, {1, 89.5}, 0);
AreaNode root({0, 90}, {360, -90}, -1);

// Entry 0 and every 97th is the root, the other even entries the second leaf, the odd ones the first.
IArea* areaAt(size_t index) {
  if (index % 97 == 0) return &root;
  return index % 2 == 0 ? static_cast<IArea*>(&second) : &first;
}

struct Expected {
  SummaryFile ending = SummaryFile::UNUSABLE;
  std::vector<uint8_t> first;
  std::vector<uint8_t> second;
};

int32_t int32At(const std::string& bytes, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// Version 2, then records of leaf index, count and three bytes per count.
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
    IArea* area = areaAt(static_cast<size_t>(leaf));
    std::vector<uint8_t>* target = area == &first ? &expected.first : area == &second ? &expected.second : nullptr;
    if (target)
      target->insert(target->end(), bytes.begin() + static_cast<long>(at),
                     bytes.begin() + static_cast<long>(at + length));
    at += length;
  }
  expected.ending = SummaryFile::COMPLETE;
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<IArea*> areas = [] {
    root.children = {1, 2};
    first.elements = {1, 2};
    second.elements = {3};
    std::vector<IArea*> all(AreaTable::AREA_COUNT);
    for (size_t i = 0; i < all.size(); ++i) all[i] = areaAt(i);
    return all;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  const SummaryFile ending = loadAreaSummaries(in, areas.data());
  const Expected expected = expectedOf(bytes);
  if (ending != expected.ending) fuzzFailure("the reading ends otherwise than the file's layout says");
  if (first.staticData != expected.first || second.staticData != expected.second)
    fuzzFailure("a leaf received other summaries than the file holds for it");
  const bool complete =
      expected.first.size() == 3 * first.elements.size() && expected.second.size() == 3 * second.elements.size();
  if (checkStaticDataSanity(areas.data(), 0) != complete) fuzzFailure("the check misjudges the leaves' summaries");
  first.staticData.clear();
  second.staticData.clear();
  return 0;
}
