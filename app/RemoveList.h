#ifndef VANTREL_REMOVELIST_H
#define VANTREL_REMOVELIST_H

#include <string>
#include <vector>

// Applies the deletions the update manager left for this start: every line of the list file names
// one file or empty directory. Only paths inside one of the given trees are removed: the list is
// a file on disk that anything may have written, and a line must not reach the user's other files
// (".." components, or symbolic links of parent directories that lead out of a tree, are refused
// and reported). The list file is deleted afterwards; a missing list is an empty one.
void applyRemoveList(const std::string& listPath, const std::vector<std::string>& allowedTrees);

// Whether the path lies strictly inside one of the trees (after resolving its parent directory).
bool isInsideTrees(const std::string& path, const std::vector<std::string>& trees);

#endif
