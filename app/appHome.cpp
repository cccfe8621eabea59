/*
 * Works out the home directory by text handling alone, without looking the result up on disk:
 * getAppHomePathFromArgV0 fetches the working directory and appHomeFromArgV0 joins it with the
 * directory part of argv[0].
 */
#include "appHome.h"

#include <unistd.h>

std::string appHomeFromArgV0(const std::string& workingDirectory, const std::string& argv0) {
  std::string home = workingDirectory;
  if (home.empty() || home.back() != '/') home += '/';
  const size_t separator = argv0.find_last_of("/\\");
  if (separator == std::string::npos) return home;
  if (isStringPrefixEqual(argv0, "/")) return argv0.substr(0, separator + 1);
  // With the working directory "/opt" and argv0 "./bin/app", separator is 5 and skip is 2, so four
  // characters, "bin/", are appended to give "/opt/bin/".
  const size_t skip = isStringPrefixEqual(argv0, "./") || isStringPrefixEqual(argv0, ".\\") ? 2 : 0;
  return home + argv0.substr(skip, separator + 1 - skip);
}

std::string getAppHomePathFromArgV0(const char* argv0) {
  char buffer[2048];
  const std::string cwd = getcwd(buffer, sizeof(buffer)) ? buffer : "";
  return appHomeFromArgV0(cwd, argv0 ? argv0 : "");
}

bool isStringPrefixEqual(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}
