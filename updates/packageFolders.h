#ifndef VANTREL_PACKAGEFOLDERS_H
#define VANTREL_PACKAGEFOLDERS_H

#include <string>

class IniFile;

// Where a package's files lie below the storage location, by the Type word of its description:
// "Terrain/" for TERRAIN, "Images/" for BACKGROUND and TILES, "ChartData/" for the others.
std::string packageBaseFolder(const std::string& type);
// The folder of the package's files: Images/<Vendor>_Backgrounds/ for BACKGROUND,
// ChartData/<Vendor>_<Name>/ for DATA, the base folder otherwise.
std::string packageFileFolder(const IniFile& description);
// Whether every name the description turns into a path (Vendor, Name and each file name with its
// suffix) stays inside its folder and is none of the names the program itself keeps in the shared
// folders (storageFileNames.h); the service writes descriptions, so they are checked before use
// (download, installation and removal alike).
bool packagePathsAreSafe(const IniFile& description);
// Whether the name, directly in the folder below the storage location ("Terrain/", "Images/",
// "Images/<vendor>_Backgrounds/", "ChartData/<set>/" ...), is one the program keeps there itself.
bool isProgramFileName(const std::string& folder, const std::string& name);
// The package's name: the description's file name without folder and extension.
std::string packageNameOfPath(const std::string& descriptionPath);

#endif
