#ifndef VANTREL_DATAMOVE_H
#define VANTREL_DATAMOVE_H

#include <cstdint>
#include <string>
#include <vector>

// Moving one kind of installed data (terrain, images or chart data) to another storage location:
// within one file system its folder is renamed, across file systems its files are copied and the
// old ones removed at the next start.

enum class MovedData { TERRAIN, IMAGES, CHART_DATA };

// Terrain when its box is checked, else images when theirs is, else chart data.
MovedData chosenMovedData(bool terrainChecked, bool imagesChecked);
// The kind's data folder relative to its storage ("Terrain/", "Images/", "ChartData/").
const char* movedDataFolder(MovedData kind);
// The kind's word in the question ("terrain", "image", "chart").
const wchar_t* movedDataWord(MovedData kind);

// The storage folder of a location: its path with "/.Vantrel/".
std::string storageFolderOf(const std::string& locationPath);

// The space a copy takes: the bytes of the files and one block of the file system per file.
uint64_t requiredMoveSpace(uint64_t fileCount, uint64_t bytes, uint32_t blockSize);

// Renames a folder; 0 or the system's error number (EXDEV across file systems).
int renameFolder(const std::string& from, const std::string& to);

// The regular files under source (paths below it) whose copy under destination is missing or of
// another size. Empty when every file arrived.
std::vector<std::string> filesNotCopied(const std::string& source, const std::string& destination);

// The files under the folder (full paths), for the removal list.
std::vector<std::string> filesUnder(const std::string& folder);

#endif
