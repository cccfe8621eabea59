#ifndef VANTREL_FILETREE_H
#define VANTREL_FILETREE_H

// Directory trees on disk: creating paths, writing whole files, walking, measuring and copying
// trees (moving a storage location to another file system).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Context;
class IFileOperator;

namespace irr {
namespace io {
class IFileSystem;
}
}  // namespace irr

// Creates every directory along the path (permissions 0770); prefixes of 3 characters or fewer
// ("/", "/a/", "C:/") are left alone. True when one was created or the last one already existed.
bool makePath(const std::string& path);

// Replaces the file with the text; failures are not reported.
void writeStringToFile(const std::string& path, const std::string& text);

// Hands every entry of the directory and of its subdirectories, depth first, to the operator,
// through the engine's file system, whose working directory is restored afterwards. A directory
// that cannot be entered reaches the operator not at all.
void visitFiles(irr::io::IFileSystem* fileSystem, IFileOperator& fileOperator, std::string directory);

// The number of entries of the tree; total receives the sum of their sizes.
uint64_t countFileSize(irr::io::IFileSystem* fileSystem, const std::string& directory, uint64_t& total);

// The preferred input/output block size of the file system holding the path; 0 when the path
// cannot be examined.
uint32_t getFileSystemBlockSize(const std::string& path);

// Copies the tree under source into target, showing the progress on screen. The result lists the
// (source, target) pairs of every copied file; it is empty when the target cannot be made, the
// source holds no file, or any file could not be copied whole (files copied until then stay).
std::vector<std::pair<std::string, std::string>> copyFiles(Context* context, const std::string& source,
                                                           const std::string& target);

#endif
