/*
 * Brings finished downloads into use in two steps that share the pendingDatRenames text.
 * putFinishedFilesInPlace moves the files to their final names and collects the chart files it
 * must leave alone; installPackage then writes the index or chart description and the markers, and
 * hands the collected lines to the rename list on disk. The files therefore have to be put in
 * place before their package is installed. The description is marked as downloaded last, so an
 * interruption before that leaves the package to be fetched again.
 */
#include "packageInstallation.h"

#include "IniFile.h"
#include "atomicWrite.h"
#include "diagnostics.h"
#include "fileExist.h"
#include "packageFolders.h"
#include "packageLists.h"
#include "packageTypes.h"
#include "readFileBytes.h"
#include "storageFileNames.h"
#include "stringUtils.h"
#include "syncMaybe.h"

#include <cstdio>
#include <filesystem>
#include <list>

namespace {

// The level line of a background index and the length of the prefix before the level number.
std::string backgroundLevelOf(const std::string& firstEntry, size_t& prefixLength) {
  // Four characters cover a three-letter level word and one separator, five cover "ifrh" and its
  // separator: "vfr_12" and "ifrh_12" both leave "12".
  prefixLength = 4;
  // The longer word is tested first because "ifrh" also begins with "ifr".
  if (isStringPrefixEqual<std::string>(firstEntry, "ifrh")) {
    prefixLength = 5;
    return "ifrh\n";
  }
  if (isStringPrefixEqual<std::string>(firstEntry, "ifr")) return "ifr\n";
  if (isStringPrefixEqual<std::string>(firstEntry, "vfr")) return "vfr\n";
  return std::string();
}

// Writes the vendor, the level word, a 0 line and then one line for each level number. Vendor X
// with the entries "vfr_7" and "vfr_8" gives the lines X, vfr, 0, 7, 8. The prefix length comes
// from the first entry alone, so all entries must share it: behind a first entry "ifrh_7",
// "vfr_12" would be cut to "2".
bool writeBackgroundIndex(const IniFile& description, const std::string& path) {
  const std::list<std::string> entries = packageListEntries(description.get("", "FileNames"));
  if (entries.empty()) {
    diag("ERROR: No files in package.\n");
    return false;
  }
  size_t prefixLength = 4;
  std::string text = description.get("", "Vendor") + "\n" + backgroundLevelOf(entries.front(), prefixLength) + "0\n";
  for (const std::string& entry : entries) {
    // substr throws when its start lies beyond the end, so an entry no longer than the prefix
    // becomes an empty level instead.
    const std::string level = entry.size() > prefixLength ? entry.substr(prefixLength) : std::string();
    if (isPositiveInteger(level)) {
      text += level + "\n";
    } else {
      diag("ERROR: Invalid file index bg file:%s\n", level.c_str());
    }
  }
  return writeFileAtomically(path, text);
}

bool writeTerrainIndex(const IniFile& description, const std::string& path) {
  std::string text = "0\n";
  for (const std::string& entry : packageListEntries(description.get("", "FileNames"))) {
    if (isPositiveInteger(entry)) {
      text += entry + "\n";
    } else {
      diag("ERROR: Invalid file index terrain file:%s\n", entry.c_str());
    }
  }
  return writeFileAtomically(path, text);
}

// Rewrites the whole list with the new lines at its end. Each pending line carries its own
// newline, so plain joining keeps one path per line.
bool appendPendingDatRenames(const std::string& listPath, std::string& pending) {
  if (pending.empty()) return true;
  std::string content;
  // A list that exists but cannot be read stops here, since writing now would lose the renames it
  // already holds.
  if (fileExist(listPath) && !readFileBytes(listPath, content)) return false;
  if (!writeFileAtomically(listPath, content + pending)) return false;
  diag("datRenames:%s", pending.c_str());
  // Cleared only after the write succeeded; after a failure the lines stay for the next attempt,
  // and after a success a second package does not add them again.
  pending.clear();
  return true;
}

bool writeChartDescription(const IniFile& description, const std::string& path) {
  const std::string& vendor = description.get("", "Vendor");
  const std::string& name = description.get("", "Name");
  IniFile chart;
  chart.set("", "AreaName", name);
  chart.set("", "ChartVersion", "0");
  chart.set("", "Location", vendor + "_" + name);
  chart.set("", "Vendor", vendor);
  return chart.save(path);
}

bool installFiles(const IniFile& description, const std::function<std::string(const std::string&)>& storagePath,
                  const std::string& datRenamesPath, std::string& pendingDatRenames) {
  const std::string& type = description.get("", "Type");
  const std::string base = storagePath(packageBaseFolder(type));
  const std::string folder = storagePath(packageFileFolder(description));
  const std::string& name = description.get("", "Name");
  std::error_code ignored;
  // Creates the missing parent folders too, so the base folder exists for the index written next.
  std::filesystem::create_directories(folder, ignored);
  if (type == "BACKGROUND") {
    // The marker follows the index, and only if that was written, so the owner is not told to
    // rebuild from an index that failed.
    return writeBackgroundIndex(description, base + name + ".bg") && writeDirtyMarker(folder + storageFileNames::DIRTY_MARKER);
  }
  if (type == "TERRAIN") return writeTerrainIndex(description, base + name + ".ti") && writeDirtyMarker(base + storageFileNames::DIRTY_MARKER);
  if (type == "TILES") return writeDirtyMarker(base + storageFileNames::TILE_DIRTY_MARKER);
  // The first DATA package installed takes along all lines collected so far, also those of other
  // packages; later ones find the text empty and pass.
  if (type == "DATA" && !appendPendingDatRenames(datRenamesPath, pendingDatRenames)) return false;
  const bool written = writeChartDescription(description, base + description.get("", "Vendor") + "_" + name + ".sci");
  syncMaybe();
  return written;
}

}  // namespace

void putFinishedFilesInPlace(const std::vector<std::string>& files, std::string& pendingDatRenames) {
  for (const std::string& file : files) {
    const std::string final = stripExt(file);
    if (isStringSuffixEqual<std::string>(final, ".dat")) {
      pendingDatRenames += file + "\n";
      continue;
    }
    // The C library leaves it open whether rename replaces an existing file, so the old one is
    // removed first.
    if (fileExist(final)) std::remove(final.c_str());
    if (std::rename(file.c_str(), final.c_str()) != 0) {
      diag("Error renaming %s to %s\n", file.c_str(), final.c_str());
    } else {
      diag("Renaming %s -> %s\n", file.c_str(), final.c_str());
    }
  }
}

bool installPackage(const DownloadQueue::Entry& package,
                    const std::function<std::string(const std::string&)>& storagePath,
                    const std::string& datRenamesPath, std::string& pendingDatRenames) {
  // The entry is const but the description it points to is not, so the change below reaches the
  // caller's object.
  IniFile& description = *package.description;
  if (!packagePathsAreSafe(description) ||
      !installFiles(description, storagePath, datRenamesPath, pendingDatRenames)) {
    diag("The package %s could not be installed; it stays to be downloaded.\n", package.path.c_str());
    return false;
  }
  description.set("", "Downloaded", "1");
  const bool saved = description.save(package.path);
  if (!saved) diag("The package %s is installed, but its description cannot be saved.\n", package.path.c_str());
  syncMaybe();
  return saved;
}
