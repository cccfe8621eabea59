/*
 * Reads a list of paths and deletes those that pass isInsideTrees, which compares canonical
 * directory names as text; the list itself goes last.
 */
#include "RemoveList.h"

#include "diagnostics.h"
#include "stringUtils.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// The canonical form of an existing directory, ending with "/"; empty when it does not exist.
std::string canonicalDirectory(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return "";
  std::string result = resolved;
  std::free(resolved);
  // The closing slash makes a prefix match end at a directory border: /data/app/ does not match
  // /data/apple/x.
  if (result.back() != '/') result += '/';
  return result;
}

}  // namespace

bool isInsideTrees(const std::string& path, const std::vector<std::string>& trees) {
  if (path.empty() || path[0] != '/' || hasParentComponent(path)) return false;
  std::string entry = path;
  while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
  const size_t slash = entry.find_last_of('/');
  const std::string name = entry.substr(slash + 1);
  if (name.empty() || name == ".") return false;
  // Only the parent is resolved: a symbolic link named by the entry is judged by where it lies,
  // and std::remove deletes the link, not its target.
  const std::string parent = canonicalDirectory(entry.substr(0, slash + 1));
  if (parent.empty()) return false;
  const std::string resolved = parent + name;
  for (const std::string& tree : trees) {
    const std::string root = canonicalDirectory(tree);
    if (!root.empty() && resolved.size() > root.size() && isStringPrefixEqual(resolved, root)) return true;
  }
  return false;
}

void applyRemoveList(const std::string& listPath, const std::vector<std::string>& allowedTrees) {
  std::ifstream list(listPath, std::ios::binary);
  if (!list) return;
  for (std::string line; std::getline(list, line);) {
    if (line.empty()) continue;
    if (!isInsideTrees(line, allowedTrees)) {
      diag("Not removed, outside the program's data: %s\n", line.c_str());
      // A refused line is not kept for later, as the list is deleted in any case.
      continue;
    }
    std::remove(line.c_str());
  }
  list.close();
  std::remove(listPath.c_str());
}
