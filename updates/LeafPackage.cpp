/*
 * Reads and writes a package's file and mirror lists under the ini's empty section name, and
 * answers lookups by index. The lists belong together in pairs by position: a file name with its
 * checksum, a mirror with its prefix. Reading compares the lengths within each pair and records a
 * mismatch for isConsistent(), while the lists stay as read.
 */
#include "LeafPackage.h"

#include "IniFile.h"
#include "diagnostics.h"
#include "packageTypes.h"

namespace {

std::vector<std::string> leafPackageList(const IniFile& ini, const char* key) {
  const std::list<std::string> entries = packageListEntries(ini.get("", key));
  return {entries.begin(), entries.end()};
}

std::string leafPackageEntry(const std::vector<std::string>& list, unsigned index) {
  return index < list.size() ? list[index] : std::string();
}

}  // namespace

LeafPackage::LeafPackage(const IniFile& ini) { readFromIni(ini); }

std::string LeafPackage::getMirror(unsigned index) const { return leafPackageEntry(mirrors, index); }
std::string LeafPackage::getPrefixForMirror(unsigned index) const { return leafPackageEntry(mirrorPrefixes, index); }
unsigned LeafPackage::getMirrorCount() const { return static_cast<unsigned>(mirrors.size()); }
std::string LeafPackage::getChecksum(unsigned index) const { return leafPackageEntry(checksums, index); }
unsigned LeafPackage::getFileNameCount() const { return static_cast<unsigned>(fileNames.size()); }

std::string LeafPackage::getFileName(unsigned index) const {
  // The bounds check keeps an index past the end from answering the bare suffix. The name "a01"
  // with the suffix ".zip" gives "a01.zip".
  return index < fileNames.size() ? fileNames[index] + suffix : std::string();
}

void LeafPackage::readFromIni(const IniFile& ini) {
  APackage::readFromIni(ini);
  suffix = ini.get("", "Suffix");
  mirrors = leafPackageList(ini, "Mirror");
  mirrorPrefixes = leafPackageList(ini, "MirrorPrefix");
  fileNames = leafPackageList(ini, "FileNames");
  checksums = leafPackageList(ini, "CheckSums");
  // Set anew on each read, so an earlier mismatch does not stick. Three mirrors with two prefixes
  // make it false.
  consistent = true;
  if (mirrorPrefixes.size() != mirrors.size()) {
    diag("ERROR: Prefix and mirror amount must be equal. (%s)\n", getName().c_str());
    consistent = false;
  }
  if (checksums.size() != fileNames.size()) {
    diag("ERROR: FileName and CheckSum amount must be equal. (%s)\n", getName().c_str());
    consistent = false;
  }
}

void LeafPackage::writeToIni(IniFile& ini) const {
  APackage::writeToIni(ini);
  ini.set("", "Suffix", suffix);
  ini.set("", "Mirror", packageListValue({mirrors.begin(), mirrors.end()}));
  ini.set("", "MirrorPrefix", packageListValue({mirrorPrefixes.begin(), mirrorPrefixes.end()}));
  // Names go out without the suffix, because getFileName() adds it; stored with it, they would
  // carry it twice after the next read.
  ini.set("", "FileNames", packageListValue({fileNames.begin(), fileNames.end()}));
  ini.set("", "CheckSums", packageListValue({checksums.begin(), checksums.end()}));
}
