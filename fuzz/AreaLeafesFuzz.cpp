// AreaLeafes.dat: leaf lists merged into an area array. The reader only needs to tell leaves from
// nodes, so every entry is one shared leaf except some nodes, and each input starts from empty.

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "AreaTable.h"
#include "areaTree.h"

#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static AreaLeaf leaf({0, 0.5}, {0.5, 0}, 0);
  static AreaNode node({0, 90}, {360, -90}, -1);
  static std::vector<IArea*> areas = [] {
    std::vector<IArea*> all(AreaTable::AREA_COUNT, &leaf);
    for (size_t i = 0; i < all.size(); i += 97) all[i] = &node;
    return all;
  }();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  mergeAreaLeafes(in, 255, areas.data());
  leaf.elements.clear();
  return 0;
}
