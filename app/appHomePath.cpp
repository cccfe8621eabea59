/*
 * Finds the program's home from the text of argv0 when that holds a separator, and otherwise from
 * the kernel's link to the running executable, with the working directory as the last resort.
 */
#include "appHomePath.h"

#include "stringUtils.h"

#include <unistd.h>

namespace {

constexpr size_t pathBufferSize = 4096;

std::string withFinalSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string workingDirectory() {
  char buffer[pathBufferSize];
  return withFinalSlash(getcwd(buffer, sizeof(buffer)) ? buffer : "");
}

// The directory of the running executable; the working directory when the system cannot tell.
std::string executableDirectory() {
  char buffer[pathBufferSize];
  // readlink writes no terminating zero, so the string below is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (length <= 0) return workingDirectory();
  const std::string path(buffer, static_cast<size_t>(length));
  // The slash itself is kept: "/opt/app/run" gives "/opt/app/".
  return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace

std::string getAppHomePathFromArgV0(const char* argv0) {
  const std::string path = argv0 ? argv0 : "";
  const size_t separator = path.find_last_of("/\\");
  if (separator == std::string::npos) return executableDirectory();
  if (isStringPrefixEqual(path, "/")) return path.substr(0, separator + 1);
  // A leading "./" adds nothing to the working directory: "./bin/app" contributes just "bin/".
  const size_t skip = isStringPrefixEqual(path, "./") || isStringPrefixEqual(path, ".\\") ? 2 : 0;
  return workingDirectory() + path.substr(skip, separator + 1 - skip);
}
