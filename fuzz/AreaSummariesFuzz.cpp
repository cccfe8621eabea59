// AreaLeafesAcc.dat: summaries appended to the leaves of an area table (one leaf with its object,
// two whose entries are in the flat table), then the check that every entry has one, which must
// say the same after every leaf was made from the flat table.

#include "AreaLeaf.h"
#include "AreaTable.h"
#include "FuzzSupport.h"
#include "areaSummaries.h"
#include "areaTree.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string leafFile() {
  const std::vector<int32_t> records = {8, 1, 3, 18179, 2, 4, 5};
  return std::string(1, '\1') + std::string(reinterpret_cast<const char*>(records.data()), records.size() * 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string leaves = leafFile();
  AreaTable areas;
  static_cast<AreaLeaf*>(areas.get(7))->elements = {1, 2};
  std::istringstream leafIn(leaves);
  mergeAreaLeafes(leafIn, 0, areas);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  loadAreaSummaries(in, areas);
  const bool sound = checkStaticDataSanity(areas, 0);
  for (const LeafEntries::Run& run : areas.getLeafEntries().getRuns()) areas.get(run.leaf);
  if (checkStaticDataSanity(areas, 0) != sound) fuzzFailure("making the leaves changed the summary check");
  return 0;
}
