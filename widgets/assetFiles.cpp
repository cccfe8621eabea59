/*
 * Reads whole files through an Irrlicht file system into a string, a byte vector, a raw array or
 * an IniFile. The containers and the ini reader share one template that swaps its result in only
 * after a complete read, while the raw array has its own path that also reports a failure. The
 * factories at the end wrap these readers in closures, so nothing is opened until a closure is
 * called.
 */
#include "assetFiles.h"

#include "IniFile.h"
#include "diagnostics.h"

#include <IFileSystem.h>
#include <IReadFile.h>

#include <memory>

using namespace irr;

namespace {

// A unique_ptr skips its deleter when it is null, so a file that failed to open needs no check
// here.
struct FileReleaser {
  void operator()(io::IReadFile* file) const { file->drop(); }
};
using OpenFile = std::unique_ptr<io::IReadFile, FileReleaser>;

OpenFile open(io::IFileSystem* fileSystem, const std::string& path) {
  if (!fileSystem) return nullptr;
  return OpenFile(fileSystem->createAndOpenFile(path.c_str()));
}

// Fills a byte container of the file's size in one read; false (container untouched) on failure.
template <typename Bytes>
bool readWhole(io::IFileSystem* fileSystem, const std::string& path, Bytes& target) {
  OpenFile file = open(fileSystem, path);
  if (!file || file->getSize() < 0) return false;
  // Parentheses matter: braces would pick the initializer-list constructor of the string or
  // vector.
  Bytes bytes(static_cast<size_t>(file->getSize()), '\0');
  if (file->read(bytes.data(), static_cast<u32>(bytes.size())) != static_cast<s32>(bytes.size())) return false;
  target.swap(bytes);
  return true;
}

}  // namespace

void readIniWithAssetSupport(io::IFileSystem* fileSystem, const std::string& path, IniFile& target) {
  std::string text;
  if (!readWhole(fileSystem, path, text)) return;
  target.setFromString(text.c_str());
  target.setOrigin(path);
}

bool loadFileWithAssetSupport(io::IFileSystem* fileSystem, const std::string& path, char*& data, long& size) {
  data = nullptr;
  size = 0;
  OpenFile file = open(fileSystem, path);
  const long length = file && file->getSize() > 0 ? file->getSize() : 0;
  // An empty file still gets a non-null array of length 0, which the caller must free as well.
  auto bytes = std::make_unique<char[]>(static_cast<size_t>(length));
  if (!file || file->read(bytes.get(), static_cast<u32>(length)) != static_cast<s32>(length)) {
    diag("Unable to load file: %s\n", path.c_str());
    return false;
  }
  data = bytes.release();
  size = length;
  return true;
}

bool loadFileWithAssetSupportIntoString(io::IFileSystem* fileSystem, const std::string& path, std::string& target) {
  return readWhole(fileSystem, path, target);
}

bool loadFileWithAssetSupportIntoVector(io::IFileSystem* fileSystem, const std::string& path,
                                        std::vector<char>& target) {
  return readWhole(fileSystem, path, target);
}

// The path is copied, but the file system is held as a bare pointer and must outlive the returned
// function. Each call reads the file anew.
std::function<bool(char*&, long&)> createLoadFileFunction(io::IFileSystem* fileSystem, const std::string& path) {
  return [fileSystem, path](char*& data, long& size) { return loadFileWithAssetSupport(fileSystem, path, data, size); };
}

std::function<bool(std::vector<char>&)> createLoadFileIntoVectorFunction(io::IFileSystem* fileSystem,
                                                                         const std::string& path) {
  return [fileSystem, path](std::vector<char>& target) {
    return loadFileWithAssetSupportIntoVector(fileSystem, path, target);
  };
}
