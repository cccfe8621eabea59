#ifndef VANTREL_STORAGEFILENAMES_H
#define VANTREL_STORAGEFILENAMES_H

// The names the program itself keeps in the folders of the storage location that it shares with
// installed packages (Terrain/, Images/, ChartData/). A package may take none of them: its files
// would replace the program's own, and its removal would delete them.
namespace storageFileNames {

// Terrain/: the index of the coarser levels the terrain preparation computes.
constexpr const char* TERRAIN_LEVEL_INDEX = "common.ti";
// Terrain/ and each Images/<vendor>_Backgrounds/: the marker that asks for a rebuild.
constexpr const char* DIRTY_MARKER = "dirty.ini";
// Images/: the map tile cache's marker, the index of the area downloads and the tiles' folder.
constexpr const char* TILE_DIRTY_MARKER = "tileInfoDirty.ini";
constexpr const char* AREA_TILE_INDEX = "areaTiles.tl";
constexpr const char* TILE_FOLDER = "tiles";
// Images/<vendor>Common.bg and <vendor>Common_<kind>.bg: a vendor's computed background description.
constexpr const char* COMMON_BACKGROUNDS = "Common";
constexpr const char* BACKGROUND_DESCRIPTION_SUFFIX = ".bg";
// Beside a data set's AreaLeafesAcc.dat: the marker of a computation of its summaries that did not end.
constexpr const char* SUMMARIES_MARKER_SUFFIX = ".dirty";
// Every folder: a file being downloaded carries this after its name until it is complete.
constexpr const char* DOWNLOAD_SUFFIX = ".000";

}  // namespace storageFileNames

#endif
