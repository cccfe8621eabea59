#include "keepAside.h"

#include "atomicWrite.h"
#include "diagnostics.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool keptNameTaken(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string freeKeptName(const std::string& path, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  for (int n = 2; keptNameTaken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

bool isLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// How the damaged file got its kept name: a second name leaves it in place until the new file
// takes it (a link's target is what is kept, as the new bytes go there); a file system without hard
// links, or a folder in the file's place, is renamed.
enum class Kept { NOT, LINKED, MOVED };

Kept keepUnder(const std::string& path, const std::string& kept) {
  if (linkat(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), AT_SYMLINK_FOLLOW) == 0) return Kept::LINKED;
  if (!isLink(path) && std::rename(path.c_str(), kept.c_str()) == 0) return Kept::MOVED;
  diag("Error: the damaged %s could not be kept as %s: %s\n", path.c_str(), kept.c_str(), errorText(errno).c_str());
  return Kept::NOT;
}

// The new file did not take the damaged one's place: the damaged file stays under its own name.
void undoKeeping(Kept how, const std::string& path, const std::string& kept) {
  if (how == Kept::LINKED) unlink(kept.c_str());
  if (how == Kept::MOVED && std::rename(kept.c_str(), path.c_str()) != 0)
    diag("Error: the damaged %s is left as %s\n", path.c_str(), kept.c_str());
}

}  // namespace

KeptAside replaceKeepingAside(const std::string& path, const std::string& bytes, std::time_t now) {
  KeptAside result;
  const std::string kept = freeKeptName(path, now);
  bool tried = false;
  Kept how = Kept::NOT;
  result.replaced = writeFileAtomically(path, bytes, [&] {
    tried = true;
    how = keepUnder(path, kept);
    return how != Kept::NOT;
  });
  if (result.replaced) {
    result.keptAs = kept;
    return result;
  }
  const int error = errno;
  undoKeeping(how, path, kept);
  if (how == Kept::MOVED && !keptNameTaken(path)) result.keptAs = kept;
  // A file that could not be kept was logged by keepUnder.
  if (!tried || how != Kept::NOT)
    diag("Error: what could be read of the damaged %s could not be written in its place: %s\n", path.c_str(),
         errorText(error).c_str());
  return result;
}
