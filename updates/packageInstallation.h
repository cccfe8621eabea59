#ifndef VANTREL_PACKAGEINSTALLATION_H
#define VANTREL_PACKAGEINSTALLATION_H

#include "DownloadQueue.h"

#include <functional>
#include <string>
#include <vector>

// Taking downloaded packages into use on the main thread.

// Puts each downloaded file (its final name plus ".000") in place, replacing the old file. Chart
// files (".dat"), which the running navigation database may hold open, keep their temporary names:
// their paths are added to pendingDatRenames (one per line) to be renamed at the next start.
void putFinishedFilesInPlace(const std::vector<std::string>& files, std::string& pendingDatRenames);

// Installs a downloaded package: its index (".bg" for BACKGROUND, ".ti" for TERRAIN), its chart
// description (".sci" for DATA and other types, DATA also appending pendingDatRenames to the
// rename list) and the dirty marker that makes its owner rebuild. Only when all of that is written
// is the description saved with Downloaded=1; a package that fails stays not downloaded and is
// offered again. storagePath turns a folder below the storage location into an absolute path.
bool installPackage(const DownloadQueue::Entry& package,
                    const std::function<std::string(const std::string&)>& storagePath,
                    const std::string& datRenamesPath, std::string& pendingDatRenames);

#endif
