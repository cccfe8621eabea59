// AreaLeafesAcc.dat: summaries appended to the leaves of an area array, then the check that every
// entry has one. Every entry is one of two leaves below the root or a node, and each input starts
// from the same state.

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "AreaTable.h"
#include "areaSummaries.h"

#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static AreaLeaf first({0, 90}, {0.5, 89.5}, 0);
  static AreaLeaf second({0.5, 90}, {1, 89.5}, 0);
  static AreaNode root({0, 90}, {360, -90}, -1);
  static std::vector<IArea*> areas = [] {
    root.children = {1, 2};
    first.elements = {1, 2};
    second.elements = {3};
    std::vector<IArea*> all(AreaTable::AREA_COUNT, &first);
    for (size_t i = 2; i < all.size(); i += 2) all[i] = &second;
    for (size_t i = 0; i < all.size(); i += 97) all[i] = &root;
    return all;
  }();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  loadAreaSummaries(in, areas.data());
  checkStaticDataSanity(areas.data(), 0);
  first.staticData.clear();
  second.staticData.clear();
  return 0;
}
