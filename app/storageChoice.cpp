/*
 * Looks for chart data in a location and records where each kind of data is kept. The two name
 * tables and the chosen locations share one index, the storage kind, so kind 2 has the key Data
 * and the folder ChartData. saveStorageChoice stores the locations first and then makes the
 * folders from the stored values.
 */
#include "storageChoice.h"

#include "IniFile.h"
#include "diagnostics.h"

#include <filesystem>
#include <sys/stat.h>

const char* const storageKeys[storageKindCount] = {"Backgrounds", "Terrain", "Data", "Logs"};
const char* const storageFolders[storageKindCount] = {"Images", "Terrain", "ChartData", "Logs"};
const char* const vantrelFolder = ".Vantrel/";

namespace {

// The root mount is "/" already; doubling its slash would name the same folder by another text.
std::string mountWithFinalSlash(const std::string& path) { return path.back() == '/' ? path : path + "/"; }

}  // namespace

bool holdsChartData(const std::string& location) {
  // Has to come first: mountWithFinalSlash calls back(), which is undefined for an empty string.
  if (location.empty()) return false;
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::path(mountWithFinalSlash(location) + vantrelFolder) / storageFolders[chartDataKind];
  // With an error code, a missing or unreadable folder ends the loop instead of throwing, and the
  // answer is false.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() == ".sci") return true;
  }
  return false;
}

bool saveStorageChoice(const std::string& home, const std::array<std::string, storageKindCount>& chosen) {
  IniFile dataIni;
  dataIni.set("", "Vendor", "Vantrel");
  for (int kind = 0; kind < storageKindCount; ++kind) {
    // For example, /media/card is stored as /media/card/ and its folders go under
    // /media/card/.Vantrel/.
    dataIni.set("", storageKeys[kind], chosen[kind].empty() ? home : mountWithFinalSlash(chosen[kind]));
  }
  const std::string path = home + "data/data.ini";
  diag("Data saved at: %s\n", path.c_str());
  if (!dataIni.save(path)) return false;
  for (int kind = 0; kind < storageKindCount; ++kind) {
    const std::string base = dataIni.get("", storageKeys[kind]) + vantrelFolder;
    ::mkdir(base.c_str(), 0770);
    ::mkdir((base + storageFolders[kind]).c_str(), 0770);
  }
  return true;
}
