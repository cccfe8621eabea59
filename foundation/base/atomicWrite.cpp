#include "atomicWrite.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links are followed at most this often, as the kernel does, so a loop of links cannot hang us.
constexpr int maxLinkDepth = 40;

std::atomic<unsigned> tempCounter{0};
std::atomic<atomicwrite::WriteRefusal> writeRefusal{nullptr};

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a symbolic link finally names, so that saving keeps the link and updates its target.
std::string followLinks(std::string path) {
  for (int depth = 0; depth < maxLinkDepth; ++depth) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), &target[0], target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return path;
    target.resize(static_cast<size_t>(n));
    path = target[0] == '/' ? target : folderOf(path) + "/" + target;
  }
  return path;
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

constexpr mode_t OWNER_ONLY = 0600;

// Writes, flushes and closes the temporary file; the descriptor is closed in every case. It takes
// the old file's permission bits, or only the owner's for a secret.
bool fillTemporary(int fd, const std::string& bytes, const std::string& target, bool ownerOnly) {
  struct stat old;
  bool ok = ownerOnly ? fchmod(fd, OWNER_ONLY) == 0
                      : stat(target.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0;
  ok = ok && writeAll(fd, bytes) && fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

// Makes the rename itself survive a power cut; file systems that cannot do this still work.
void syncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool writeAtomically(const std::string& path, const std::string& bytes, bool ownerOnly,
                     const std::function<bool()>& beforeReplacing = nullptr) {
  if (path.empty()) return false;
  const std::string target = followLinks(path);
  const atomicwrite::WriteRefusal refusal = writeRefusal.load();
  if (refusal && refusal(target)) {
    errno = ENOSPC;
    return false;
  }
  // Replacing the file must not get round its protection: a file we may not write stays as it is.
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) return false;
  const std::string temp =
      target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(tempCounter.fetch_add(1));
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? OWNER_ONLY : 0666);
  if (fd < 0) return false;
  if (!fillTemporary(fd, bytes, target, ownerOnly) || (beforeReplacing && !beforeReplacing()) ||
      rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    errno = error;
    return false;
  }
  syncFolder(folderOf(target));
  return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  return writeAtomically(path, bytes, false);
}

bool writeOwnerOnlyFileAtomically(const std::string& path, const std::string& bytes) {
  return writeAtomically(path, bytes, true);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         const std::function<bool()>& beforeReplacing) {
  return writeAtomically(path, bytes, false, beforeReplacing);
}

void atomicwrite::setWriteRefusal(WriteRefusal refusal) { writeRefusal.store(refusal); }
