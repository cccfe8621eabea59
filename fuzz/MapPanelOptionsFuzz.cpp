// The moving map's options read from a panel section of any text: whatever the section holds, the
// options written back read as the same options, and writing them again gives the same section.
#include "FuzzSupport.h"
#include "IniFile.h"
#include "MapPanelOptions.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

bool sameOptions(const MapPanelOptions& a, const MapPanelOptions& b) {
  const bool sizes = a.textSize == b.textSize || (std::isnan(a.textSize) && std::isnan(b.textSize));
  return std::memcmp(&a.flags, &b.flags, sizeof a.flags) == 0 && a.bgType == b.bgType && a.drawNose == b.drawNose &&
         a.noseLength == b.noseLength && a.airspacesBelow == b.airspacesBelow &&
         a.trafficFilterAlt == b.trafficFilterAlt && sizes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile ini;
  ini.setFromString(reinterpret_cast<const char*>(data), size);
  for (const auto& section : ini.getSections()) {
    const MapPanelOptions read = readMapPanelOptions(ini, section.first);
    IniFile written;
    writeMapPanelOptions(written, "P", read);
    const MapPanelOptions back = readMapPanelOptions(written, "P");
    // Six significant digits of the text size may round it; the second round trip is exact.
    IniFile again;
    writeMapPanelOptions(again, "P", back);
    if (again.toString() != written.toString()) fuzzFailure("the options written twice differ");
    MapPanelOptions withSize = read;
    withSize.textSize = back.textSize;
    if (!sameOptions(withSize, back)) fuzzFailure("the written options read back otherwise");
  }
  return 0;
}
