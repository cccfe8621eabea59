// The aircraft profiles file as another device sends it, on any bytes, taken in both ways (an odd
// length merges, an even one replaces): the file is written only for a text it took, never more
// profiles than the text has sections, and what it exports reads back as the same profiles.
#include "AircraftManager.h"
#include "FuzzSupport.h"

#include <fstream>
#include <string>

namespace {

const char* const standardText = "aircraftCount = 1\ncurrentAircraft = 0\n\n[A0]\nName = Default\nVso = 45\n";

std::string folder;
FuzzSetUp setUp([] { folder = makeFuzzFolder("AircraftProfilesFuzz"); });

void writeStandardFile(const std::string& path) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << standardText;
}

AircraftManagerServices servicesAt(const std::string& path) {
  AircraftManagerServices services;
  services.path = path;
  services.standardProfiles = standardText;
  return services;
}

void checkSameProfiles(AircraftManager& a, AircraftManager& b) {
  if (a.getAircraftCount() != b.getAircraftCount()) fuzzFailure("the exported profiles read back as another count");
  for (int i = 0; i < a.getAircraftCount(); ++i) {
    Aircraft* x = a.getProfile(i);
    Aircraft* y = b.getProfile(i);
    if (x->name != y->name || x->vne != y->vne || x->checkLists.size() != y->checkLists.size())
      fuzzFailure("an exported profile reads back otherwise");
    for (size_t k = 0; k < x->checkLists.size(); ++k) {
      if (x->checkLists[k].name != y->checkLists[k].name || x->checkLists[k].items != y->checkLists[k].items)
        fuzzFailure("an exported checklist reads back otherwise");
    }
    if (x->getCanMessages().size() != y->getCanMessages().size()) fuzzFailure("exported CAN messages read back otherwise");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string path = folder + "aircrafts.ini";
  writeStandardFile(path);
  AircraftManager manager(servicesAt(path));
  IniFile received;
  received.setFromString(text);
  if (!manager.importData(text, size % 2 == 1)) {
    std::ifstream in(path, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (kept != standardText) fuzzFailure("a refused text changed the file");
    return 0;
  }
  if (static_cast<size_t>(manager.getAircraftCount()) > received.getSections().size() + 1)
    fuzzFailure("more profiles than the text has sections");
  const std::string exported = manager.exportData();
  const std::string second = folder + "second.ini";
  writeStandardFile(second);
  AircraftManager again(servicesAt(second));
  if (!again.importData(exported, false)) fuzzFailure("an exported text is refused");
  checkSameProfiles(manager, again);
  return 0;
}
