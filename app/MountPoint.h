#ifndef VANTREL_MOUNTPOINT_H
#define VANTREL_MOUNTPOINT_H

#include <cstdint>
#include <string>
#include <vector>

// A candidate storage location: a directory with the free and total bytes of its file system
// (free: what an ordinary user may write, the superuser's reserve left out).
struct MountPoint {
  std::string displayName;
  std::string path;
  uint64_t free = 0;
  uint64_t total = 0;

  // "<path>: free: <free>, total: <total>" and a line end.
  void print() const;
};

// The order of every candidate list: at least as much free space.
bool mountpointGeq(const MountPoint& a, const MountPoint& b);

// Most free space first; equal ones end up in the reverse of their order before.
void sortByFreeSpace(std::vector<MountPoint>& points);

// Fills free and total of the file system holding the path; false when it does not answer.
bool queryFileSystem(const std::string& path, MountPoint& point);

// The directories of a mount table (the second field of each line, taken as written) that hold
// real storage the process can read and write, most free space first. Left out: pseudo file
// systems by type (proc, sysfs, tmpfs, cgroup ... and read-only squashfs images), anything under
// /proc, /sys, /dev or /run (a desktop session's removable media and runtime files), entries that
// are not directories (files mounted into place), file systems that do not answer, and a file
// system listed again (a bind mount or the same device mounted twice).
std::vector<MountPoint> readUsableMountPoints(const std::string& mountTable);

// The usable mount points, the user's home (shown as "User home: <home>") and the application
// home, most free space first; among equals the later found come first. An empty home is left out.
std::vector<MountPoint> collectUsableDirs(const std::string& mountTable, const std::string& userHome,
                                          const std::string& appHome);

// The user's home: HOME, or the user database's entry of the process's user.
std::string findUserHome();

#endif
