#include "packageFolders.h"

#include "IniFile.h"
#include "packageTypes.h"
#include "serviceAnswers.h"
#include "stringUtils.h"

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
  if (type != "BACKGROUND" && type != "TERRAIN" && type != "TILES" && !isSafePackageName(vendor + "_" + name)) {
    return false;
  }
  const std::string& suffix = description.get("", "Suffix");
  for (const std::string& file : packageListEntries(description.get("", "FileNames"))) {
    if (!isSafePackageName(file + suffix)) return false;
  }
  return true;
}

std::string packageNameOfPath(const std::string& descriptionPath) { return stripExt(stripDir(descriptionPath)); }
