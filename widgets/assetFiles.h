#ifndef VANTREL_ASSETFILES_H
#define VANTREL_ASSETFILES_H

// Whole-file readers that go through the engine's file system, so a file is found in any archive
// mounted into it as well as on disk (relative paths against the working directory).

#include <functional>
#include <string>
#include <vector>

class IniFile;

namespace irr {
namespace io {
class IFileSystem;
}
}  // namespace irr

// Adds the file's keys to those the target already holds; an unreadable file leaves it unchanged.
void readIniWithAssetSupport(irr::io::IFileSystem* fileSystem, const std::string& path, IniFile& target);

// data receives a new array of exactly the file's size (not terminated; the caller frees it with
// delete[]). On failure a line is reported, data is null, size 0 and the result false.
bool loadFileWithAssetSupport(irr::io::IFileSystem* fileSystem, const std::string& path, char*& data, long& size);
// The target holds the file's bytes afterwards; on failure it is left as it was.
bool loadFileWithAssetSupportIntoString(irr::io::IFileSystem* fileSystem, const std::string& path,
                                        std::string& target);
bool loadFileWithAssetSupportIntoVector(irr::io::IFileSystem* fileSystem, const std::string& path,
                                        std::vector<char>& target);

// Loaders bound to one file, for code that is handed "a way to read its data".
std::function<bool(char*&, long&)> createLoadFileFunction(irr::io::IFileSystem* fileSystem, const std::string& path);
std::function<bool(std::vector<char>&)> createLoadFileIntoVectorFunction(irr::io::IFileSystem* fileSystem,
                                                                         const std::string& path);

#endif
