/*
 * Supplies the answers of a package without children, mirrors or files, whatever index is asked
 * for, and carries the common fields between the object and an ini text. Reading and writing use
 * the same keys, so a new field needs a line in both.
 */
#include "APackage.h"

#include "IniFile.h"
#include "convertTo.h"
#include "iniSection.h"
#include "packageTypes.h"

APackage* APackage::getChild(unsigned) const { return nullptr; }
unsigned APackage::getChildrenCount() const { return 0; }
std::string APackage::getMirror(unsigned) const { return std::string(); }
std::string APackage::getPrefixForMirror(unsigned) const { return std::string(); }
unsigned APackage::getMirrorCount() const { return 0; }
std::string APackage::getFileName(unsigned) const { return std::string(); }
std::string APackage::getChecksum(unsigned) const { return std::string(); }
unsigned APackage::getFileNameCount() const { return 0; }
void APackage::link(const std::map<std::string, APackage*>&) {}

// The parent is not stored and keeps its value. A missing SizeMult reads as 0, which makes
// getRequiredSpace() 0 whatever Size says.
void APackage::readFromIni(const IniFile& ini) {
  name = ini.get("", "Name");
  version = getFromIniSection<uint32_t>(ini, "", "Version", 0u);
  type = packageTypeOf(ini.get("", "Type"));
  vendor = ini.get("", "Vendor");
  size = getFromIniSection<uint64_t>(ini, "", "Size", 0u);
  sizeMult = getFromIniSection<uint64_t>(ini, "", "SizeMult", 0u);
}

void APackage::writeToIni(IniFile& ini) const {
  ini.set("", "Name", name);
  ini.set("", "Version", convertToString(version));
  ini.set("", "Type", packageTypeWord(type));
  ini.set("", "Vendor", vendor);
  ini.set("", "Size", convertToString(size));
  ini.set("", "SizeMult", convertToString(sizeMult));
}
