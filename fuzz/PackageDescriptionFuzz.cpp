// A package description from any bytes: a package of either kind reads, writes and reads back to
// the same text, and links into a set without a dangling child; one whose paths count as safe keeps
// its files, as the file system resolves their names, in its base folder or one folder in it, each
// file directly in that folder.
#include "APackage.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "PackageSet.h"
#include "packageFolders.h"
#include "packageTypes.h"

#include <filesystem>
#include <iterator>
#include <string>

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
  for (const std::string& file : packageListEntries(description.get("", "FileNames"))) {
    if (!namesFileInFolder(folder, file + description.get("", "Suffix"))) fuzzFailure("a safe file name leaves its folder");
  }
  return 0;
}
