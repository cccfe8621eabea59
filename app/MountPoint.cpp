#include "MountPoint.h"

#include "diagnostics.h"
#include "stringUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// File systems that hold no user data: kernel interfaces, memory-backed folders that vanish at
// shutdown, and read-only images. The root of a container is often an overlay and counts as storage.
const std::set<std::string> pseudoFileSystems = {
    "autofs",   "binfmt_misc", "bpf",     "configfs",  "debugfs",         "devfs",       "devpts",   "devtmpfs",
    "efivarfs", "fusectl",     "fuse.gvfsd-fuse", "fuse.portal", "hugetlbfs", "mqueue",   "nfsd",     "nsfs",
    "proc",     "pstore",      "ramfs",   "rpc_pipefs", "securityfs",     "selinuxfs",   "squashfs", "sysfs",
    "tmpfs",    "tracefs",
};
// Folders of the system's own interfaces and of desktop sessions' removable media and runtime.
const std::string systemFolders[] = {"/proc", "/sys", "/dev", "/run"};

struct MountEntry {
  std::string directory;
  std::string type;
};

bool isBlank(int c) { return c == ' ' || c == '\t'; }

bool isPseudoFileSystem(const std::string& type) {
  return pseudoFileSystems.count(type) > 0 || isStringPrefixEqual(type, "cgroup");
}

bool liesInSystemFolder(const std::string& directory) {
  for (const std::string& folder : systemFolders) {
    if (directory == folder || isStringPrefixEqual(directory, folder + "/")) return true;
  }
  return false;
}

// The second and third fields of every line, as written.
std::vector<MountEntry> readMountEntries(FILE* table) {
  std::vector<MountEntry> entries;
  int c = std::fgetc(table);
  const auto field = [&] {
    while (isBlank(c)) c = std::fgetc(table);
    std::string text;
    while (c != EOF && c != '\n' && !isBlank(c)) {
      text += static_cast<char>(c);
      c = std::fgetc(table);
    }
    return text;
  };
  while (c != EOF) {
    field();
    MountEntry entry;
    entry.directory = field();
    entry.type = field();
    while (c != EOF && c != '\n') c = std::fgetc(table);
    if (!entry.directory.empty()) entries.push_back(entry);
    if (c == '\n') c = std::fgetc(table);
  }
  return entries;
}

}  // namespace

bool queryFileSystem(const std::string& path, MountPoint& point) {
  struct statvfs info {};
  if (statvfs(path.c_str(), &info) != 0) return false;
  // What an ordinary user may still write: the blocks kept for the superuser are not offered.
  point.free = static_cast<uint64_t>(info.f_frsize) * info.f_bavail;
  point.total = static_cast<uint64_t>(info.f_frsize) * info.f_blocks;
  return true;
}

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
  const std::vector<MountEntry> entries = readMountEntries(table);
  std::fclose(table);
  std::vector<MountPoint> points;
  std::set<dev_t> devices;
  for (const MountEntry& entry : entries) {
    if (isPseudoFileSystem(entry.type) || liesInSystemFolder(entry.directory)) continue;
    struct stat st {};
    if (stat(entry.directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (access(entry.directory.c_str(), R_OK | W_OK) != 0) continue;
    MountPoint point{entry.directory, entry.directory};
    // The same file system mounted again (a bind mount) is offered once, where it is listed first.
    if (!queryFileSystem(entry.directory, point) || !devices.insert(st.st_dev).second) continue;
    points.push_back(point);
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
