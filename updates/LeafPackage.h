#ifndef VANTREL_LEAFPACKAGE_H
#define VANTREL_LEAFPACKAGE_H

#include "APackage.h"

#include <string>
#include <vector>

// A package of files: each file with its checksum (FileNames, CheckSums), the mirrors it can be
// fetched from with the path on each (Mirror, MirrorPrefix) and a suffix every file name carries.
// A file lies at https://<mirror>/<prefix><file name><suffix>.
class LeafPackage : public APackage {
 public:
  explicit LeafPackage(const IniFile& ini);

  // Out of range indexes answer empty texts.
  std::string getMirror(unsigned index) const override;
  std::string getPrefixForMirror(unsigned index) const override;
  unsigned getMirrorCount() const override;
  std::string getFileName(unsigned index) const override;
  std::string getChecksum(unsigned index) const override;
  unsigned getFileNameCount() const override;
  bool isConsistent() const override { return consistent; }

  void readFromIni(const IniFile& ini) override;
  void writeToIni(IniFile& ini) const override;

 private:
  std::vector<std::string> mirrors;
  std::vector<std::string> mirrorPrefixes;
  std::vector<std::string> fileNames;
  std::vector<std::string> checksums;
  std::string suffix;
  bool consistent = true;
};

#endif
