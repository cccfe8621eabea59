// The aircraft profiles file as another device sends it, on any bytes, taken in both ways (an odd
// length merges, an even one replaces) by a device holding two profiles of its own: a text that is
// refused changes neither the profiles nor the file; one that is taken gives as many profiles as it
// counts (a merge: the own ones unchanged, but for checklists added behind theirs, then new names
// only); the file written reads back after a restart as the same profiles; and what the device
// exports reads back as the same profiles on another.
#include "AircraftManager.h"
#include "FuzzSupport.h"
#include "iniSection.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const localText =
    "aircraftCount = 2\ncurrentAircraft = 1\n\n[A0]\nName = Default\nVso = 45\nListCount = 1\nL0.Name = Start\n"
    "L0 = Fuel|Brakes\n\n[A1]\nName = Glider\nVne = 150\nengineSensorLink = 3\ncanMsgCount = 1\n\n[3.CAN0]\nname = rpm\n"
    "id = 536\n";

std::string folder;
FuzzSetUp setUp([] { folder = makeFuzzFolder("AircraftProfilesFuzz"); });

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

AircraftManagerServices servicesAt(const std::string& path, const char* text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  AircraftManagerServices services;
  services.path = path;
  services.standardProfiles = localText;
  return services;
}

// Everything a profile saves (its checklists and CAN messages among it), without the checklists
// when they are left out.
std::string savedForm(const Aircraft& profile, bool withCheckLists = true) {
  IniFile file;
  profile.writeToIni(file, "P");
  if (!withCheckLists) {
    for (const auto& [key, value] : IniFile::Section(file.getSection("P")))
      if (key == "ListCount" || (key.size() > 1 && key[0] == 'L' && std::isdigit(static_cast<unsigned char>(key[1]))))
        file.removeValue("P", key);
  }
  return file.toString();
}

std::vector<std::string> savedForms(AircraftManager& manager) {
  std::vector<std::string> forms;
  for (int i = 0; i < manager.getAircraftCount(); ++i) forms.push_back(savedForm(*manager.getProfile(i)));
  return forms;
}

void checkOwnProfilesKept(const std::vector<std::string>& formsBefore, const std::vector<std::vector<CheckList>>& listsBefore,
                          AircraftManager& merged) {
  for (size_t i = 0; i < formsBefore.size(); ++i) {
    const Aircraft& after = *merged.getProfile(static_cast<int>(i));
    if (savedForm(after, false) != formsBefore[i]) fuzzFailure("a merge changed an own profile");
    if (after.checkLists.size() < listsBefore[i].size()) fuzzFailure("a merge lost an own checklist");
    for (size_t k = 0; k < listsBefore[i].size(); ++k) {
      if (after.checkLists[k].name != listsBefore[i][k].name || after.checkLists[k].items != listsBefore[i][k].items)
        fuzzFailure("a merge changed an own checklist");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool merge = size % 2 == 1;
  const std::string path = folder + "aircrafts.ini";
  AircraftManager manager(servicesAt(path, localText));
  const std::vector<std::string> before = savedForms(manager);
  const std::string fileBefore = readWhole(path);
  std::vector<std::string> ownForms;
  std::vector<std::vector<CheckList>> ownLists;
  for (int i = 0; i < manager.getAircraftCount(); ++i) {
    ownForms.push_back(savedForm(*manager.getProfile(i), false));
    ownLists.push_back(manager.getProfile(i)->checkLists);
  }
  if (!manager.importData(text, merge)) {
    if (readWhole(path) != fileBefore) fuzzFailure("a refused text changed the file");
    if (savedForms(manager) != before) fuzzFailure("a refused text changed the profiles");
    return 0;
  }
  IniFile received;
  received.setFromString(text);
  const size_t counted = getFromIniSection(received, "", "aircraftCount", 0u);
  const size_t count = static_cast<size_t>(manager.getAircraftCount());
  if (merge ? count < ownForms.size() || count > ownForms.size() + counted : count != counted)
    fuzzFailure("a taken text gives another number of profiles than it counts");
  if (merge) checkOwnProfilesKept(ownForms, ownLists, manager);

  AircraftManagerServices restart;
  restart.path = path;
  AircraftManager restarted(restart);
  if (savedForms(restarted) != savedForms(manager)) fuzzFailure("the written profiles read back otherwise");

  const std::string exported = manager.exportData();
  AircraftManager other(servicesAt(folder + "other.ini", localText));
  if (!other.importData(exported, false)) fuzzFailure("an exported text is refused");
  if (savedForms(other) != savedForms(manager)) fuzzFailure("the exported profiles read back otherwise");
  return 0;
}
