#ifndef VANTREL_FILESEARCH_H
#define VANTREL_FILESEARCH_H

#include <string>

namespace irr {
namespace io {
class IFileSystem;
}
}  // namespace irr

// Looks for a file by name in the start directory and, up to depth levels, in the directories its
// listing names, through the engine's file system. The listing includes the parent entry, so the
// search climbs as well; the depth bounds it. On success resultDir is the directory holding the
// file and the engine's working directory stays there; otherwise the working directory is
// unchanged. Depth 0 finds nothing; the flag is passed on only.
bool FileSearch(irr::io::IFileSystem* fileSystem, std::string& resultDir, const std::string& name,
                const std::string& startDir, int depth, bool flag);

#endif
