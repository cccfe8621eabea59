#ifndef VANTREL_MOUNTPOINT_H
#define VANTREL_MOUNTPOINT_H

#include <cstdint>
#include <string>
#include <vector>

// A candidate storage location: a directory with the free and total bytes of its file system.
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

// The directories of a mount table (the second field of each line, taken as written) that the
// process can read and write, whose file system answers, and that do not lie under "/run/"
// (removable media mounted for a desktop session), most free space first.
std::vector<MountPoint> readUsableMountPoints(const std::string& mountTable);

// The usable mount points, the user's home (shown as "User home: <home>") and the application
// home, most free space first; among equals the later found come first. An empty home is left out.
std::vector<MountPoint> collectUsableDirs(const std::string& mountTable, const std::string& userHome,
                                          const std::string& appHome);

// The user's home: HOME, or the user database's entry of the process's user.
std::string findUserHome();

#endif
