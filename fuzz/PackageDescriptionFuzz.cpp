// A package description from any bytes: a package of either kind reads, writes and reads back to
// the same text, and links into a set without a dangling child; one whose paths count as safe names
// no folder or file outside the storage location.
#include "APackage.h"
#include "FuzzSupport.h"
#include "IniFile.h"
#include "PackageSet.h"
#include "packageFolders.h"
#include "packageTypes.h"
#include "stringUtils.h"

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
  const std::string folder = packageFileFolder(description);
  if (hasParentComponent(folder) || isGlobalPath(folder)) fuzzFailure("a safe description's folder leaves the storage");
  for (const std::string& file : packageListEntries(description.get("", "FileNames"))) {
    const std::string name = file + description.get("", "Suffix");
    if (name.find('/') != std::string::npos || hasParentComponent(name)) fuzzFailure("a safe file name leaves its folder");
  }
  return 0;
}
