#ifndef VANTREL_METAPACKAGE_H
#define VANTREL_METAPACKAGE_H

#include "APackage.h"

#include <string>
#include <vector>

// A group of packages: the names of its children (Children) and, once linked, the children.
class MetaPackage : public APackage {
 public:
  explicit MetaPackage(const IniFile& ini);

  APackage* getChild(unsigned index) const override;
  unsigned getChildrenCount() const override;
  const std::vector<std::string>& getChildNames() const { return childNames; }

  void readFromIni(const IniFile& ini) override;
  void writeToIni(IniFile& ini) const override;
  // A name the set does not hold is left out (and logged): a child is always a real package.
  void link(const std::map<std::string, APackage*>& packages) override;

 private:
  std::vector<std::string> childNames;
  std::vector<APackage*> children;  // not owned
};

#endif
