/*
 * Lists a directory with readdir and hands the path of each entry that is no directory to a
 * callback, calling itself for subdirectories on request.
 */
#include "FileHelpers.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

bool isDirectory(const dirent* entry, const std::string& path) {
  // Some file systems report no type; only then is the extra lstat call needed.
  if (entry->d_type != DT_UNKNOWN) return entry->d_type == DT_DIR;
  // lstat, like the listing's own type: a link to a directory (perhaps to a parent) is not descended.
  struct stat status;
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void runForAllFiles(const std::string& directory, const std::function<void(const std::string&)>& function,
                    bool recursive) {
  DIR* listing = opendir(directory.c_str());
  if (!listing) return;
  // Both "/a" and "/a/" give the prefix "/a/".
  const std::string prefix = !directory.empty() && directory.back() == '/' ? directory : directory + "/";
  while (const dirent* entry = readdir(listing)) {
    // Descending into "." or ".." would recurse without end.
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    const std::string path = prefix + entry->d_name;
    if (!isDirectory(entry, path)) {
      function(path);
    } else if (recursive) {
      runForAllFiles(path, function, true);
    }
  }
  closedir(listing);
}
