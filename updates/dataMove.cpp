/*
 * Names the folders and words for each kind of data, and offers the steps of a move: estimating
 * space, renaming, listing files and checking copies. The check walks the source with filesUnder
 * and compares sizes, not contents.
 */
#include "dataMove.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

MovedData chosenMovedData(bool terrainChecked, bool imagesChecked) {
  if (terrainChecked) return MovedData::TERRAIN;
  return imagesChecked ? MovedData::IMAGES : MovedData::CHART_DATA;
}

const char* movedDataFolder(MovedData kind) {
  switch (kind) {
    case MovedData::TERRAIN: return "Terrain/";
    case MovedData::IMAGES: return "Images/";
    case MovedData::CHART_DATA: break;
  }
  return "ChartData/";
}

const wchar_t* movedDataWord(MovedData kind) {
  switch (kind) {
    case MovedData::TERRAIN: return L"terrain";
    case MovedData::IMAGES: return L"image";
    case MovedData::CHART_DATA: break;
  }
  return L"chart";
}

std::string storageFolderOf(const std::string& locationPath) { return locationPath + "/.Vantrel/"; }

uint64_t requiredMoveSpace(uint64_t fileCount, uint64_t bytes, uint32_t blockSize) {
  // The extra block covers a file's partly filled last block: 3 files of 10000 bytes in all with
  // 4096-byte blocks need 10000 + 12288 = 22288.
  return bytes + fileCount * blockSize;
}

int renameFolder(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::vector<std::string> filesUnder(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // increment(error) is used because ++ would throw on an error.
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path().string());
  }
  return files;
}

std::vector<std::string> filesNotCopied(const std::string& source, const std::string& destination) {
  std::vector<std::string> missing;
  const fs::path from(source);
  for (const std::string& file : filesUnder(source)) {
    std::error_code error;
    // With source /a/Terrain and destination /b/Terrain, /a/Terrain/x/1.bin is looked for at
    // /b/Terrain/x/1.bin.
    const fs::path copy = fs::path(destination) / fs::path(file).lexically_relative(from);
    const uintmax_t copied = fs::file_size(copy, error);
    // The second file_size call overwrites error, so the copy's own result is tested before it.
    if (error || copied != fs::file_size(file, error) || error) missing.push_back(file);
  }
  return missing;
}
