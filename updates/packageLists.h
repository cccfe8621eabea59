#ifndef VANTREL_PACKAGELISTS_H
#define VANTREL_PACKAGELISTS_H

#include "DownloadQueue.h"
#include "serviceAnswers.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

// The package descriptions on disk (data/Packages/<name>.ini) and the two lists a start applies:
// chart files to rename (data/datRenames) and files to delete (data/remList.txt).

struct PackageListing {
  // Downloaded ones, Data/OSM/Terrain names first (sortPackagesByGroup), with their versions.
  std::vector<SubscriptionDataElement> installed;
  // The others, to download, in the folder's name order.
  std::list<DownloadQueue::Entry> toDownload;
  // The latest modification time of any description, seconds since 1970; 0 when there is none.
  int64_t newestTime = 0;
};

// Reads every "<name>.ini" of the folder (exact, case-sensitive extension); a missing folder gives
// empty lists.
PackageListing readPackageListing(const std::string& packagesFolder);

// Renames each file the list names (one full path per line) to its name without the last
// extension, replacing what is there. The list is deleted when at least one rename succeeded and
// kept for the next start otherwise; a missing or empty list changes nothing.
void applyDatRenames(const std::string& listPath);

// The lines that remove an installed package at the next start: its description, its index file
// and every file of its folder, but for those that a package of otherInstalled (paths of their
// descriptions) lists too: packages share the Terrain/, Images/ and ChartData/ folders. storagePath
// turns a folder below the storage location into an absolute path; the dirty markers of the data it
// touches are written at once.
std::vector<std::string> removalLinesOf(const std::string& descriptionPath, const std::vector<std::string>& otherInstalled,
                                        const std::function<std::string(const std::string&)>& storagePath);
// Appends the lines to the removal list; false (nothing scheduled) when it cannot be written.
bool appendToRemovalList(const std::string& listPath, const std::vector<std::string>& lines);

// An ini file holding dirty=1, which tells the owner of the data to rebuild; false when it cannot
// be written.
bool writeDirtyMarker(const std::string& path);

#endif
