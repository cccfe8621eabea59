/*
 * Keeps packages in an owning map and a map of plain pointers under the same names; link() belongs
 * after the adds, since it hands those pointers to each package.
 */
#include "PackageSet.h"

#include "IniFile.h"
#include "LeafPackage.h"
#include "MetaPackage.h"
#include "packageTypes.h"

APackage& PackageSet::add(const IniFile& description) {
  std::unique_ptr<APackage> package;
  if (packageTypeOf(description.get("", "Type")) == APackage::META) {
    package = std::make_unique<MetaPackage>(description);
  } else {
    package = std::make_unique<LeafPackage>(description);
  }
  APackage& added = *package;
  names[added.getName()] = &added;
  packages[added.getName()] = std::move(package);
  return added;
}

void PackageSet::link() {
  // Parents are cleared first so that linking again after further adds leaves no stale ones.
  for (const auto& entry : packages) entry.second->setParent(nullptr);
  for (const auto& entry : packages) entry.second->link(names);
}

APackage* PackageSet::find(const std::string& name) const {
  const auto found = names.find(name);
  return found == names.end() ? nullptr : found->second;
}
