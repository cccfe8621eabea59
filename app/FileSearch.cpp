/*
 * Searches depth first by recursion, with the engine's working directory as the state shared
 * between the levels.
 */
#include "FileSearch.h"

#include "fileExist.h"

#include <IFileList.h>
#include <IFileSystem.h>

bool FileSearch(irr::io::IFileSystem* fileSystem, std::string& resultDir, const std::string& name,
                const std::string& startDir, int depth, bool flag) {
  if (depth == 0) return false;
  const irr::io::path previous = fileSystem->getWorkingDirectory();
  if (!fileSystem->changeWorkingDirectoryTo(startDir.c_str())) return false;
  // Read back from the engine because startDir may be a bare entry name from the caller's listing.
  std::string directory = fileSystem->getWorkingDirectory().c_str();
  const std::string candidate = directory + (!directory.empty() && directory.back() == '/' ? "" : "/") + name;
  if (fileExist(candidate)) {
    resultDir = directory;
    return true;
  }
  irr::io::IFileList* list = fileSystem->createFileList();
  bool found = false;
  for (irr::u32 i = 0; list && i < list->getFileCount() && !found; ++i) {
    if (!list->isDirectory(i)) continue;
    // The relative entry name resolves because an unsuccessful call leaves the working directory
    // as it found it.
    found = FileSearch(fileSystem, resultDir, name, list->getFileName(i).c_str(), depth - 1, flag);
  }
  if (list) list->drop();
  if (!found) fileSystem->changeWorkingDirectoryTo(previous);
  return found;
}
