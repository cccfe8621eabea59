// AreaLeafes.dat: leaf lists merged into an area table, into the flat table and into a leaf whose
// object exists, then every leaf that got entries made from the flat table.

#include "AreaLeaf.h"
#include "AreaTable.h"
#include "areaTree.h"
#include "FuzzSupport.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AreaTable areas;
  areas.get(7);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  mergeAreaLeafes(in, 255, areas);
  for (const LeafEntries::Run& run : areas.getLeafEntries().getRuns()) {
    auto* leaf = static_cast<AreaLeaf*>(areas.get(run.leaf));
    if (leaf->elements.size() != run.count) fuzzFailure("a made leaf lists other entries than its run");
  }
  return 0;
}
