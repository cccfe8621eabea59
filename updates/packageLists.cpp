/*
 * Reads the package descriptions from disk and keeps the two lists that postpone work to the next
 * start. readPackageListing splits the descriptions by their Downloaded value into installed
 * packages and download entries. applyDatRenames carries out the rename list that the installation
 * wrote. For a removal, removalLinesOf works out the paths that no other installed package needs,
 * and appendToRemovalList stores them; nothing is deleted at that moment, though the dirty markers
 * are written at once.
 */
#include "packageLists.h"

#include "IniFile.h"
#include "diagnostics.h"
#include "fileExist.h"
#include "iniSection.h"
#include "packageFolders.h"
#include "packageTypes.h"
#include "storageFileNames.h"
#include "stringUtils.h"
#include "syncMaybe.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

uint32_t versionOfDescription(const IniFile& description) {
  return static_cast<uint32_t>(getWholeNumberFromIni(description, "", "Version"));
}

bool isDownloadedDescription(const IniFile& description) {
  return getWholeNumberFromIni(description, "", "Downloaded") != 0;
}

// Collects the names in sorted order, because a directory iterator promises none. Errors go to the
// error code instead of an exception: a missing folder ends the loop before its first pass, and a
// folder that merely has a name ending in .ini is passed over.
std::vector<std::string> iniNamesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (isStringSuffixEqual<std::string>(name, ".ini") && it->is_regular_file(error)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The index file (for the types that have one) and every listed file of a package whose paths are
// safe; nothing for any other.
std::vector<std::string> installedFilesOf(const IniFile& description,
                                          const std::function<std::string(const std::string&)>& storagePath) {
  // The paths end up in the removal list, so a description that fails the check contributes none
  // of them.
  if (!packagePathsAreSafe(description)) return {};
  const std::string& type = description.get("", "Type");
  const std::string& name = description.get("", "Name");
  const std::string base = storagePath(packageBaseFolder(type));
  const std::string folder = storagePath(packageFileFolder(description));
  std::vector<std::string> files;
  if (type == "BACKGROUND") files.push_back(base + name + ".bg");
  else if (type == "TERRAIN") files.push_back(base + name + ".ti");
  else if (type == "DATA") files.push_back(base + description.get("", "Vendor") + "_" + name + ".sci");
  const std::string& suffix = description.get("", "Suffix");
  // The paths are built the same way for every package, which lets removalLinesOf find shared
  // files by comparing plain strings.
  for (const std::string& file : packageListEntries(description.get("", "FileNames"))) files.push_back(folder + file + suffix);
  return files;
}

void writeDirtyMarkersOf(const IniFile& description, const std::function<std::string(const std::string&)>& storagePath) {
  // The vendor becomes part of the marker's path, so the description is checked before anything is
  // written.
  if (!packagePathsAreSafe(description)) return;
  const std::string& type = description.get("", "Type");
  const std::string base = storagePath(packageBaseFolder(type));
  if (type == "BACKGROUND") writeDirtyMarker(storagePath(packageFileFolder(description)) + storageFileNames::DIRTY_MARKER);
  else if (type == "TERRAIN") writeDirtyMarker(base + storageFileNames::DIRTY_MARKER);
  else if (type == "TILES") writeDirtyMarker(base + storageFileNames::TILE_DIRTY_MARKER);
}

}  // namespace

PackageListing readPackageListing(const std::string& packagesFolder) {
  PackageListing listing;
  // The names are appended directly to the folder, so it must end in exactly one slash whether or
  // not the caller gave it.
  const std::string folder = isStringSuffixEqual<std::string>(packagesFolder, "/") ? packagesFolder : packagesFolder + "/";
  for (const std::string& name : iniNamesOf(folder)) {
    const std::string path = folder + name;
    auto description = std::make_unique<IniFile>(path);
    if (isDownloadedDescription(*description)) {
      // The listing knows no download size for an installed package, so the last field is 0.
      listing.installed.push_back(SubscriptionDataElement{stripExt(name), versionOfDescription(*description), 0});
    } else {
      // Ownership of the loaded description moves into the entry, so installPackage can later
      // change and save the same object. It must not be used in this loop after this.
      listing.toDownload.push_back(DownloadQueue::Entry{path, std::move(description)});
    }
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
      diag("stat64 error (%d): %s\n", errno, std::strerror(errno));
    } else if (status.st_mtime > listing.newestTime) {
      listing.newestTime = status.st_mtime;
    }
  }
  sortPackagesByGroup(listing.installed);
  return listing;
}

void applyDatRenames(const std::string& listPath) {
  std::ifstream list(listPath, std::ios::binary);
  if (!list) return;
  bool anyLine = false, anyRenamed = false;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty()) continue;
    anyLine = true;
    // Only the last extension goes: "x.dat.000" becomes "x.dat".
    const std::string target = stripExt(line);
    if (fileExist(target)) std::remove(target.c_str());
    if (!fileExist(line)) diag("Error: File to rename does not exist.\n");
    const bool renamed = std::rename(line.c_str(), target.c_str()) == 0;
    anyRenamed = anyRenamed || renamed;
    diag("Renaming: %s -> %s\n", line.c_str(), target.c_str());
  }
  // Closed before the removal below, as some platforms refuse to delete an open file.
  list.close();
  if (!anyLine) return;
  if (anyRenamed) {
    diag("Rename successful\n");
    std::remove(listPath.c_str());
  } else {
    diag("Rename unsuccessful\n");
  }
}

bool writeDirtyMarker(const std::string& path) {
  IniFile marker;
  marker.set("", "dirty", "1");
  const bool saved = marker.save(path);
  if (!saved) diag("The marker %s cannot be written.\n", path.c_str());
  syncMaybe();
  return saved;
}

// The description comes first, followed by the files nobody else claims. If this package lists
// files 1 and 2 and another one lists 2, only 1 is added. otherInstalled must not contain
// descriptionPath, or the package would protect its own files and only the description would be
// scheduled. A description that fails the path check also yields just its own line.
std::vector<std::string> removalLinesOf(const std::string& descriptionPath, const std::vector<std::string>& otherInstalled,
                                        const std::function<std::string(const std::string&)>& storagePath) {
  const IniFile description(descriptionPath);
  writeDirtyMarkersOf(description, storagePath);
  std::set<std::string> kept;
  for (const std::string& other : otherInstalled) {
    for (std::string& file : installedFilesOf(IniFile(other), storagePath)) kept.insert(std::move(file));
  }
  std::vector<std::string> lines{descriptionPath};
  for (std::string& file : installedFilesOf(description, storagePath)) {
    if (!kept.count(file)) lines.push_back(std::move(file));
  }
  return lines;
}

bool appendToRemovalList(const std::string& listPath, const std::vector<std::string>& lines) {
  std::ofstream list(listPath, std::ios::binary | std::ios::app);
  for (const std::string& line : lines) list << line << '\n';
  // Closing flushes the buffered lines, so a full disk may show only now; the stream's state is
  // therefore tested after it.
  list.close();
  if (!list) diag("The removal list %s cannot be written; nothing is removed.\n", listPath.c_str());
  syncMaybe();
  return static_cast<bool>(list);
}
