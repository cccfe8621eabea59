#include "appHomePath.h"

#include "stringUtils.h"

#include <unistd.h>

std::string getAppHomePathFromArgV0(const char* argv0) {
  char buffer[2048];
  std::string home = getcwd(buffer, sizeof(buffer)) ? buffer : "";
  if (home.empty() || home.back() != '/') home += '/';
  const std::string path = argv0 ? argv0 : "";
  const size_t separator = path.find_last_of("/\\");
  if (separator == std::string::npos) return home;
  if (isStringPrefixEqual(path, "/")) return path.substr(0, separator + 1);
  const size_t skip = isStringPrefixEqual(path, "./") || isStringPrefixEqual(path, ".\\") ? 2 : 0;
  return home + path.substr(skip, separator + 1 - skip);
}
