/*
 * Holds a group's child names and turns them into package pointers in a second step. Reading fills
 * in the names and drops the old pointers, so link() has to run after each read, once the named
 * packages are in the map.
 */
#include "MetaPackage.h"

#include "IniFile.h"
#include "diagnostics.h"
#include "packageTypes.h"

MetaPackage::MetaPackage(const IniFile& ini) { readFromIni(ini); }

APackage* MetaPackage::getChild(unsigned index) const { return index < children.size() ? children[index] : nullptr; }

unsigned MetaPackage::getChildrenCount() const { return static_cast<unsigned>(children.size()); }

void MetaPackage::readFromIni(const IniFile& ini) {
  APackage::readFromIni(ini);
  const std::list<std::string> names = packageListEntries(ini.get("", "Children"));
  childNames.assign(names.begin(), names.end());
  children.clear();
}

void MetaPackage::writeToIni(IniFile& ini) const {
  APackage::writeToIni(ini);
  ini.set("", "Children", packageListValue({childNames.begin(), childNames.end()}));
}

void MetaPackage::link(const std::map<std::string, APackage*>& packages) {
  children.clear();
  for (const std::string& childName : childNames) {
    const auto found = packages.find(childName);
    if (found == packages.end() || !found->second) {
      diag("Package %s names the unknown package \"%s\".\n", getName().c_str(), childName.c_str());
      continue;
    }
    // Skipped names leave no gap: of A, B and C with B unknown, getChild(1) is C, so indexes here
    // need not match getChildNames().
    children.push_back(found->second);
    found->second->setParent(this);
  }
}
