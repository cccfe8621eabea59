#include "keepAside.h"

#include "diagnostics.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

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

}  // namespace

std::string keepAside(const std::string& path, std::time_t now) {
  const std::string kept = freeKeptName(path, now);
  if (std::rename(path.c_str(), kept.c_str()) == 0) return kept;
  diag("Error: the damaged %s could not be kept as %s: %s\n", path.c_str(), kept.c_str(), errorText(errno).c_str());
  return std::string();
}
