#ifndef VANTREL_PACKAGESET_H
#define VANTREL_PACKAGESET_H

#include "APackage.h"

#include <map>
#include <memory>
#include <string>

class IniFile;

// The packages of a set of descriptions under their names, owned here, linked into groups and
// leaves. A description of a name already held replaces the earlier one.
class PackageSet {
 public:
  // A group for the type META (and any unknown type word), a leaf otherwise.
  APackage& add(const IniFile& description);
  // Links every group in the order of the names; a package that several groups name ends with the
  // last of them as its parent.
  void link();
  // Null when the set holds no package of that name.
  APackage* find(const std::string& name) const;
  const std::map<std::string, APackage*>& byName() const { return names; }

 private:
  std::map<std::string, std::unique_ptr<APackage>> packages;
  std::map<std::string, APackage*> names;
};

#endif
