/*
 * Walks directory trees with one recursive routine that hands the entries to an operator, so that
 * measuring and copying are two uses of the same walk. Copying first collects the pairs of source
 * and target and only then copies the contents, which lets the progress be shown against a known
 * count. The walk moves the file system's working directory as it descends, and each level puts it
 * back before the level above goes on.
 */
#include "fileTree.h"

#include "Context.h"
#include "FileCopier.h"
#include "FileSizeCounter.h"
#include "IFileOperator.h"
#include "diagnostics.h"
#include "guiUtilities.h"

#include <IFileList.h>
#include <IFileSystem.h>
#include <IrrlichtDevice.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

// The engine lists sizes in 32 bits; the file system knows the whole size of large files. A
// directory entry keeps the listing's size: asking the file system about ".." would count the
// parent directory once more for every directory walked.
uint64_t entrySize(const irr::io::IFileList& list, irr::u32 index) {
  if (list.isDirectory(index)) return list.getFileSize(index);
  struct stat info {};
  if (stat(list.getFullFileName(index).c_str(), &info) == 0) return static_cast<uint64_t>(info.st_size);
  return list.getFileSize(index);
}

using FilePointer = std::unique_ptr<FILE, int (*)(FILE*)>;

bool copyOneFile(const std::string& source, const std::string& target) {
  FilePointer in(std::fopen(source.c_str(), "rb"), &std::fclose);
  if (!in) return false;
  // A raw pointer, because the result of closing this file is part of the answer and a unique_ptr
  // would discard it.
  FILE* out = std::fopen(target.c_str(), "wb");
  if (!out) return false;
  char block[512];
  bool whole = true;
  for (size_t got; whole && (got = std::fread(block, 1, sizeof(block), in.get())) > 0;) {
    whole = std::fwrite(block, 1, got, out) == got;
  }
  // fread returns 0 both at the end of the file and on a read error; ferror tells the two apart.
  whole = whole && !std::ferror(in.get());
  // Buffered bytes that do not reach the disk show up only when the file is closed.
  return std::fclose(out) == 0 && whole;
}

void showCopyProgress(Context* context, size_t copied, size_t count) {
  // count is not zero, as copyFiles calls this only from its loop over the files. With 1 of 8
  // files copied the share is 0.125 and the text says 13%; the first call, with none copied, shows
  // nothing.
  const double share = static_cast<double>(copied) / static_cast<double>(count);
  if (share <= 0.01 || !context->device) return;
  const std::wstring text = L"Copying files: " + std::to_wstring(static_cast<int>(share * 100 + 0.5)) + L"%";
  showState(context->device, text.c_str());
}

}  // namespace

bool makePath(const std::string& path) {
  bool created = false;
  int lastError = errno;
  for (size_t i = 0; i < path.size(); ++i) {
    const bool separator = path[i] == '/' || path[i] == '\\';
    // A prefix ends at each separator and at the last character: "/ab/cd" leads to mkdir for
    // "/ab/" and then "/ab/cd", while the leading "/" is too short to be tried.
    if (!separator && i + 1 != path.size()) continue;
    if (i + 1 <= 3) continue;
    if (::mkdir(path.substr(0, i + 1).c_str(), 0770) == 0) {
      created = true;
    } else {
      // A failure does not stop the loop, since parents that already exist fail too; a later
      // failure overwrites this one, so the last decides when nothing was created.
      lastError = errno;
    }
  }
  return created || lastError == EEXIST;
}

void writeStringToFile(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

void visitFiles(irr::io::IFileSystem* fileSystem, IFileOperator& fileOperator, std::string directory) {
  if (!directory.empty() && directory.back() == '/') directory.pop_back();
  // A copy, so that it still names the old directory after the changes below.
  const irr::io::path previous = fileSystem->getWorkingDirectory();
  if (!fileSystem->changeWorkingDirectoryTo(directory.c_str())) return;
  // The list covers the current working directory, so the change above has to come first. It is
  // reference counted and released with drop.
  irr::io::IFileList* list = fileSystem->createFileList();
  for (irr::u32 i = 0; list && i < list->getFileCount(); ++i) {
    const std::string name = list->getFileName(i).c_str();
    const bool isDirectory = list->isDirectory(i);
    fileOperator.OnFileRead(list->getFullFileName(i).c_str(), name, entrySize(*list, i), isDirectory);
    // "." and ".." reach the operator as entries but are not entered, or the recursion would
    // circle through the same directories.
    if (!isDirectory || name == "." || name == "..") continue;
    fileOperator.OnDirChange(name);
    // The bare name is enough because the working directory is this level's directory, to which
    // the nested call returns before the next entry is handled.
    visitFiles(fileSystem, fileOperator, name);
  }
  if (list) list->drop();
  fileSystem->changeWorkingDirectoryTo(previous);
  fileOperator.OnDirChange("..");
}

uint64_t countFileSize(irr::io::IFileSystem* fileSystem, const std::string& directory, uint64_t& total) {
  FileSizeCounter counter;
  visitFiles(fileSystem, counter, directory);
  total = counter.getTotalSize();
  return counter.getCount();
}

uint32_t getFileSystemBlockSize(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return static_cast<uint32_t>(info.st_blksize);
}

std::vector<std::pair<std::string, std::string>> copyFiles(Context* context, const std::string& source,
                                                           const std::string& target) {
  if (!makePath(target)) return {};
  std::string targetRoot = target;
  if (!targetRoot.empty() && (targetRoot.back() == '/' || targetRoot.back() == '\\')) targetRoot.pop_back();
  diag("initpath: %s\n", targetRoot.c_str());
  FileCopier copier(targetRoot);
  // The walk is complete before the first file is copied, so files.size() is final when the
  // progress is computed.
  visitFiles(context->device->getFileSystem(), copier, source);
  const auto& files = copier.getFiles();
  for (size_t i = 0; i < files.size(); ++i) {
    showCopyProgress(context, i, files.size());
    if (!copyOneFile(files[i].first, files[i].second)) {
      diag("Could not copy %s to %s\n", files[i].first.c_str(), files[i].second.c_str());
      return {};
    }
  }
  return files;
}
