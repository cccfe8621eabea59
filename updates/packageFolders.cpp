/*
 * Turns the words of a package description into folders below the storage location and decides
 * whether the resulting names may be used. The type picks the base folder, and vendor and name
 * refine it for some types. packagePathsAreSafe joins the words exactly as the path builders do,
 * checks each joined name, and then asks isProgramFileName whether a package would claim a file
 * the program keeps for itself. The path builders check nothing, so code that touches the disk has
 * to ask packagePathsAreSafe first.
 */
#include "packageFolders.h"

#include "IArea.h"
#include "IniFile.h"
#include "backgroundDescription.h"
#include "diagnostics.h"
#include "packageTypes.h"
#include "serviceAnswers.h"
#include "storageFileNames.h"
#include "stringUtils.h"

#include <string>

namespace {

// <vendor>Common.bg or <vendor>Common_<kind>.bg, which the background synthesis writes.
bool isCommonBackgroundName(const std::string& name) {
  if (!isStringSuffixEqual<std::string>(name, storageFileNames::BACKGROUND_DESCRIPTION_SUFFIX)) return false;
  const std::string stem = stripExt(name);
  const std::string common = storageFileNames::COMMON_BACKGROUNDS;
  if (isStringSuffixEqual(stem, common)) return true;
  for (const int kind : {IArea::VFR, IArea::IFR, IArea::IFRH}) {
    if (isStringSuffixEqual(stem, common + "_" + bgTypeWord(kind))) return true;
  }
  return false;
}

// The package's index file (or chart description) and its files, each as folder and name.
bool anyProgramFileName(const IniFile& description) {
  const std::string& type = description.get("", "Type");
  const std::string& name = description.get("", "Name");
  // The index lies in the base folder while the listed files may lie deeper, and the reserved
  // names differ by folder, so each name is tested against its own one.
  const std::string base = packageBaseFolder(type);
  if (type == "TERRAIN" && isProgramFileName(base, name + ".ti")) return true;
  if (type == "BACKGROUND" && isProgramFileName(base, name + storageFileNames::BACKGROUND_DESCRIPTION_SUFFIX)) return true;
  const std::string folder = packageFileFolder(description);
  const std::string& suffix = description.get("", "Suffix");
  for (const std::string& file : packageListEntries(description.get("", "FileNames"))) {
    // The suffix is joined before the test because it can be the part that turns a harmless entry
    // into a reserved name.
    if (isProgramFileName(folder, file + suffix)) return true;
  }
  return false;
}

}  // namespace

bool isProgramFileName(const std::string& folder, const std::string& name) {
  if (isStringSuffixEqual<std::string>(name, storageFileNames::DOWNLOAD_SUFFIX)) return true;
  if (folder == "Terrain/") {
    return name == storageFileNames::TERRAIN_LEVEL_INDEX || name == storageFileNames::DIRTY_MARKER;
  }
  // This exact comparison must stay ahead of the prefix test below, which "Images/" itself would
  // also pass and then be held to the vendor folder's single reserved name.
  if (folder == "Images/") {
    return name == storageFileNames::TILE_DIRTY_MARKER || name == storageFileNames::AREA_TILE_INDEX ||
           name == storageFileNames::TILE_FOLDER || isCommonBackgroundName(name);
  }
  // A vendor's background folder.
  if (isStringPrefixEqual<std::string>(folder, "Images/")) return name == storageFileNames::DIRTY_MARKER;
  // A data set's folder, or the chart data folder itself.
  return isStringSuffixEqual<std::string>(name, storageFileNames::SUMMARIES_MARKER_SUFFIX);
}

std::string packageBaseFolder(const std::string& type) {
  if (type == "TERRAIN") return "Terrain/";
  if (type == "BACKGROUND" || type == "TILES") return "Images/";
  return "ChartData/";
}

std::string packageFileFolder(const IniFile& description) {
  const std::string& type = description.get("", "Type");
  const std::string base = packageBaseFolder(type);
  if (type == "BACKGROUND") return base + description.get("", "Vendor") + "_Backgrounds/";
  if (type == "DATA") return base + description.get("", "Vendor") + "_" + description.get("", "Name") + "/";
  return base;
}

bool packagePathsAreSafe(const IniFile& description) {
  const std::string& type = description.get("", "Type");
  const std::string& vendor = description.get("", "Vendor");
  const std::string& name = description.get("", "Name");
  if (type == "BACKGROUND" && !isSafePackageName(vendor + "_Backgrounds")) return false;
  if (type == "BACKGROUND" || type == "TERRAIN") {
    if (!isSafePackageName(name)) return false;
  }
  // Vendor and name are checked as the joined word that names the folder and the chart
  // description. TILES is left out because neither word enters its paths; only its file names do,
  // and they are checked below.
  if (type != "BACKGROUND" && type != "TERRAIN" && type != "TILES" && !isSafePackageName(vendor + "_" + name)) {
    return false;
  }
  const std::string& suffix = description.get("", "Suffix");
  for (const std::string& file : packageListEntries(description.get("", "FileNames"))) {
    if (!isSafePackageName(file + suffix)) return false;
  }
  if (anyProgramFileName(description)) {
    diag("The package %s names a file the program keeps itself; it is refused.\n", name.c_str());
    return false;
  }
  return true;
}

std::string packageNameOfPath(const std::string& descriptionPath) { return stripExt(stripDir(descriptionPath)); }
