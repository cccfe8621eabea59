// A package description from any bytes: a package of either kind reads, writes and reads back to
// the same text, and links into a set without a dangling child; one whose paths count as safe keeps
// its files, as the file system resolves their names, in its base folder or one folder in it, each
// file directly in that folder, and none of them, nor its index, is a file the program keeps there
// itself (the list below, written from what the terrain, chart and tile code write).
#include "APackage.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "PackageSet.h"
#include "packageFolders.h"
#include "packageTypes.h"

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the path, below the storage location as the file system resolves it, is one of the files
// the program writes there itself.
bool isTheProgramsOwn(const std::string& storage, const std::string& path) {
  const std::filesystem::path relative = pathWithinFolder(storage, path);
  if (relative.empty()) return false;
  const std::vector<std::string> parts(relative.begin(), relative.end());
  const std::string& name = parts.back();
  if (endsWith(name, ".000")) return true;  // a file being downloaded
  if (parts.size() == 2 && parts[0] == "Terrain") return name == "common.ti" || name == "dirty.ini";
  if (parts.size() == 2 && parts[0] == "Images") {
    for (const char* common : {"Common.bg", "Common_vfr.bg", "Common_ifr.bg", "Common_ifrh.bg"})
      if (endsWith(name, common)) return true;
    return name == "tileInfoDirty.ini" || name == "areaTiles.tl" || name == "tiles";
  }
  if (parts.size() == 3 && parts[0] == "Images" && endsWith(parts[1], "_Backgrounds")) return name == "dirty.ini";
  return parts.size() == 3 && parts[0] == "ChartData" && name == "AreaLeafesAcc.dat.dirty";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile description;
  description.setFromString(reinterpret_cast<const char*>(data), size);
  PackageSet set;
  APackage& package = set.add(description);
  IniFile written;
  package.writeToIni(written);
  PackageSet again;
  IniFile rewritten;
  again.add(written).writeToIni(rewritten);
  if (written.toString() != rewritten.toString()) fuzzFailure("a written description reads back differently");
  // The package may name itself among its children.
  set.link();
  for (unsigned i = 0; i < package.getChildrenCount(); ++i) {
    if (!package.getChild(i)) fuzzFailure("a linked group holds a null child");
  }
  for (unsigned i = 0; i <= package.getFileNameCount(); ++i) package.getChecksum(i);
  if (!packagePathsAreSafe(description)) return 0;
  // Where the files go, as the file system resolves the names below the storage location.
  const std::string storage = "/storage/";
  const std::string base = storage + packageBaseFolder(description.get("", "Type"));
  const std::string folder = storage + packageFileFolder(description);
  const std::filesystem::path inBase = pathWithinFolder(base, folder);
  if (inBase.empty() || std::distance(inBase.begin(), inBase.end()) > 1)
    fuzzFailure("a safe description's folder is not its base folder or one folder in it");
  const std::string& type = description.get("", "Type");
  const std::string& name = description.get("", "Name");
  if ((type == "TERRAIN" && isTheProgramsOwn(storage, base + name + ".ti")) ||
      (type == "BACKGROUND" && isTheProgramsOwn(storage, base + name + ".bg")))
    fuzzFailure("a safe package's index is a file the program keeps");
  for (const std::string& file : packageListEntries(description.get("", "FileNames"))) {
    if (!namesFileInFolder(folder, file + description.get("", "Suffix"))) fuzzFailure("a safe file name leaves its folder");
    if (isTheProgramsOwn(storage, folder + file + description.get("", "Suffix")))
      fuzzFailure("a safe package's file is one the program keeps");
  }
  return 0;
}
