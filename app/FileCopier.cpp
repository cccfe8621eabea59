/*
 * Turns the callbacks of a directory walk into pairs of source and target path, using one current
 * target directory that follows the walk down and up.
 */
#include "FileCopier.h"

#include "diagnostics.h"
#include "fileTree.h"

void FileCopier::OnFileRead(const std::string& fullName, const std::string& name, uint64_t, bool isDirectory) {
  if (isDirectory) return;
  files.emplace_back(fullName, currentTarget + "/" + name);
  diag("toCopy: %s -> %s\n", fullName.c_str(), files.back().second.c_str());
}

void FileCopier::OnDirChange(const std::string& name) {
  if (name == ".") return;
  if (name == "..") {
    // Above the walk's root there is nothing to leave: the target stays where it is.
    const size_t separator = currentTarget.find_last_of("/\\");
    // Cuts the last component with its separator: "out/maps" becomes "out".
    if (separator != std::string::npos) currentTarget.erase(separator);
    diag("prev path: %s\n", currentTarget.c_str());
    return;
  }
  currentTarget += "/" + name;
  makePath(currentTarget);
  diag("makepath: %s\n", currentTarget.c_str());
}
