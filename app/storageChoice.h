#ifndef VANTREL_STORAGECHOICE_H
#define VANTREL_STORAGECHOICE_H

#include <array>
#include <string>

// The storage kinds in the order of the location chooser and their names on disk.
constexpr int storageKindCount = 4;
// Keys of data/data.ini: images, terrain, chart data, logs.
extern const char* const storageKeys[storageKindCount];
// The place of chart data in that order.
constexpr int chartDataKind = 2;
// Subdirectories of ".Vantrel/" in the same order.
extern const char* const storageFolders[storageKindCount];
extern const char* const vantrelFolder;

// Whether the location (a candidate's directory) keeps chart data already: a data set's description
// (".sci") in its .Vantrel/ChartData/, as `make run` installs the sample airports before the first
// start.
bool holdsChartData(const std::string& location);

// Writes data/data.ini under the home (ending with "/") for the chosen locations (an empty choice
// keeps that kind beside the program) and creates ".Vantrel/" with the kind's subdirectory in each.
// False, with nothing created, when the file cannot be written.
bool saveStorageChoice(const std::string& home, const std::array<std::string, storageKindCount>& chosen);

#endif
