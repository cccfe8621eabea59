#include "MountPoint.h"

#include "diagnostics.h"
#include "stringUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool queryFileSystem(const std::string& path, MountPoint& point) {
  struct statvfs info {};
  if (statvfs(path.c_str(), &info) != 0) return false;
  point.free = static_cast<uint64_t>(info.f_bsize) * info.f_bfree;
  point.total = static_cast<uint64_t>(info.f_frsize) * info.f_blocks;
  return true;
}

bool isBlank(int c) { return c == ' ' || c == '\t'; }

// The second field of every line, as written.
std::vector<std::string> readMountDirectories(FILE* table) {
  std::vector<std::string> directories;
  int c = std::fgetc(table);
  while (c != EOF) {
    while (c != EOF && c != '\n' && !isBlank(c)) c = std::fgetc(table);
    while (isBlank(c)) c = std::fgetc(table);
    std::string field;
    while (c != EOF && c != '\n' && !isBlank(c)) {
      field += static_cast<char>(c);
      c = std::fgetc(table);
    }
    while (c != EOF && c != '\n') c = std::fgetc(table);
    if (!field.empty()) directories.push_back(field);
    if (c == '\n') c = std::fgetc(table);
  }
  return directories;
}

}  // namespace

void sortByFreeSpace(std::vector<MountPoint>& points) {
  std::reverse(points.begin(), points.end());
  std::stable_sort(points.begin(), points.end(),
                   [](const MountPoint& a, const MountPoint& b) { return a.free > b.free; });
}

void MountPoint::print() const {
  diag("%s: free: %llu, total: %llu\n", path.c_str(), static_cast<unsigned long long>(free),
       static_cast<unsigned long long>(total));
}

bool mountpointGeq(const MountPoint& a, const MountPoint& b) { return a.free >= b.free; }

std::vector<MountPoint> readUsableMountPoints(const std::string& mountTable) {
  FILE* table = std::fopen(mountTable.c_str(), "r");
  if (!table) return {};
  const std::vector<std::string> directories = readMountDirectories(table);
  std::fclose(table);
  std::vector<MountPoint> points;
  for (const std::string& directory : directories) {
    MountPoint point{directory, directory};
    if (access(directory.c_str(), R_OK | W_OK) != 0 || isStringPrefixEqual(directory, "/run/")) continue;
    if (queryFileSystem(directory, point)) points.push_back(point);
  }
  sortByFreeSpace(points);
  return points;
}

std::vector<MountPoint> collectUsableDirs(const std::string& mountTable, const std::string& userHome,
                                          const std::string& appHome) {
  std::vector<MountPoint> points = readUsableMountPoints(mountTable);
  MountPoint home{"User home: " + userHome, userHome};
  if (!userHome.empty() && queryFileSystem(userHome, home)) points.push_back(home);
  std::string app = appHome;
  if (!app.empty() && app.back() == '/') app.pop_back();
  MountPoint appPoint{app, app};
  if (!app.empty() && queryFileSystem(app, appPoint)) points.push_back(appPoint);
  sortByFreeSpace(points);
  return points;
}

std::string findUserHome() {
  if (const char* home = std::getenv("HOME")) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}
