/*
 * Checks how storage locations are found, ranked and stored, and how a device id is formed. A test
 * writes a mount table as text whose mount points are real temporary folders, so the file system
 * itself answers about existence, permission and space while the device names can be invented. The
 * mounts found are joined by the two homes and sorted by free space, and the chosen paths end up
 * in data.ini. The device id is read from a made-up interface folder in the same way.
 */
#include "DeviceIdentity.h"
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "MountPoint.h"
#include "SystemManager.h"
#include "TempDir.h"
#include "storageChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

std::vector<std::string> pathsOf(const std::vector<MountPoint>& points) {
  std::vector<std::string> paths;
  for (const MountPoint& point : points) paths.push_back(point.path);
  return paths;
}

TEST_F(TempDirTest, MountTableOffersOnlyRealStorage) {
  // "pseudo" exists like the others, so its rows are refused for what the line says, not for a
  // missing folder.
  for (const char* folder : {"stick", "root", "remote", "pseudo"}) stdfs::create_directories(tmp.file(folder));
  tmp.write("hosts", "127.0.0.1 localhost\n");
  const struct {
    std::string line;
    bool offered;
  } cases[] = {
      {"/dev/sda1 " + tmp.file("stick") + " vfat rw 0 0", true},
      {"overlay " + tmp.file("root") + " overlay rw 0 0", true},  // a container's root
      {"me@host:/ " + tmp.file("remote") + " fuse.sshfs rw 0 0", true},
      {"proc " + tmp.file("pseudo") + " proc rw 0 0", false},
      {"sysfs " + tmp.file("pseudo") + " sysfs rw 0 0", false},
      {"tmpfs " + tmp.file("pseudo") + " tmpfs rw 0 0", false},
      {"devtmpfs " + tmp.file("pseudo") + " devtmpfs rw 0 0", false},
      {"cgroup2 " + tmp.file("pseudo") + " cgroup2 rw 0 0", false},
      {"cgroup " + tmp.file("pseudo") + " cgroup rw,cpu 0 0", false},
      {"mqueue " + tmp.file("pseudo") + " mqueue rw 0 0", false},
      {"/dev/loop3 " + tmp.file("pseudo") + " squashfs ro 0 0", false},
      {"/dev/sda1 /proc ext4 rw 0 0", false},
      {"/dev/sda1 /sys ext4 rw 0 0", false},
      {"/dev/sda1 /dev/shm ext4 rw 0 0", false},
      {"/dev/sda1 /run ext4 rw 0 0", false},
      {"/dev/sdc1 /run/media/user/STICK vfat rw 0 0", false},  // a desktop session's removable medium
      {"/dev/sda1 " + tmp.file("hosts") + " ext4 rw 0 0", false},  // a file mounted into place
      {"/dev/sda1 " + tmp.file("missing") + " ext4 rw 0 0", false},
      {"lonely-field-without-directory", false},
  };
  // Each row is a table of its own: several rows name /dev/sda1, and within one table a second
  // mount of the same device is dropped.
  for (const auto& c : cases) {
    const std::vector<MountPoint> points = readUsableMountPoints(tmp.write("mounts", c.line + "\n"));
    EXPECT_EQ(points.size(), c.offered ? 1u : 0u) << c.line;
    // The size check above does not end the test when it fails, so an empty list has to be skipped
    // before points[0] is read.
    if (points.empty()) continue;
    EXPECT_EQ(points[0].displayName, points[0].path);
    EXPECT_GT(points[0].total, 0u);
    EXPECT_LE(points[0].free, points[0].total);
  }
  EXPECT_TRUE(readUsableMountPoints(tmp.file("no-table")).empty());
}

TEST_F(TempDirTest, AFileSystemMountedTwiceIsOfferedOnceWhereItIsListedFirst) {
  stdfs::create_directories(tmp.file("media/stick"));
  stdfs::create_directories(tmp.file("mnt/bound"));
  const std::vector<MountPoint> points = readUsableMountPoints(
      tmp.write("mounts", "/dev/sda1 " + tmp.file("media/stick") + " ext4 rw 0 0\n" + "/dev/sda1 " +
                              tmp.file("mnt/bound") + " ext4 rw 0 0\n"));
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].path, tmp.file("media/stick"));
}

// The reserve a file system keeps for the superuser is not offered: on such a file system the
// free bytes of every call are far below the free blocks.
TEST_F(TempDirTest, FreeSpaceIsWhatAnOrdinaryUserMayWrite) {
  // tmp itself is the mount point, so the entry and stdfs::space below ask about the same file
  // system.
  const std::vector<MountPoint> points =
      readUsableMountPoints(tmp.write("mounts", "/dev/sda1 " + tmp.path() + " ext4 rw 0 0\n"));
  ASSERT_EQ(points.size(), 1u);
  const stdfs::space_info space = stdfs::space(tmp.path());
  // Other programs write meanwhile; the reserve is a few percent of the disk.
  const double slack = 256e6;
  // `available` leaves the reserve out, unlike space.free. On a 100 GB file system with a 5
  // percent reserve, counting all free blocks would be 5 GB too high, about twenty times the
  // slack.
  EXPECT_NEAR(static_cast<double>(points[0].free), static_cast<double>(space.available), slack);
  EXPECT_NEAR(static_cast<double>(SystemManager::getFreeSpace(tmp.path().c_str())), static_cast<double>(space.available),
              slack);
  EXPECT_EQ(points[0].total, space.capacity);
}

TEST_F(TempDirTest, ReadOnlyMountIsNotOffered) {
  if (geteuid() == 0) GTEST_SKIP() << "write permission is not enforced for the superuser";
  stdfs::create_directories(tmp.file("cdrom"));
  // The temporary folder is writable, so the mode has to take the write permission away; 0555
  // leaves reading and entering.
  ASSERT_EQ(chmod(tmp.file("cdrom").c_str(), 0555), 0);
  EXPECT_TRUE(readUsableMountPoints(tmp.write("mounts", "/dev/sr0 " + tmp.file("cdrom") + " iso9660 ro 0 0\n")).empty());
}

TEST_F(TempDirTest, CandidatesAreTheMountsAndBothHomes) {
  stdfs::create_directories(tmp.file("mnt"));
  stdfs::create_directories(tmp.file("user"));
  stdfs::create_directories(tmp.file("app"));
  const std::string table = tmp.write("mounts", "/dev/sda1 " + tmp.file("mnt") + " ext4 rw 0 0\n");
  // All three folders lie under one temporary folder, yet each is expected beside the others. The
  // application home goes in with a final "/" and comes back without it.
  const std::vector<MountPoint> points = collectUsableDirs(table, tmp.file("user"), tmp.file("app") + "/");
  ASSERT_EQ(points.size(), 3u);
  for (const MountPoint& point : points) {
    const std::string expectedName = point.path == tmp.file("user") ? "User home: " + point.path : point.path;
    EXPECT_EQ(point.displayName, expectedName);
  }
  std::vector<std::string> paths = pathsOf(points);
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{tmp.file("app"), tmp.file("mnt"), tmp.file("user")}));
  EXPECT_EQ(collectUsableDirs(table, "", "").size(), 1u);
}

TEST(MountPointOrder, MostFreeFirstEqualOnesReversed) {
  // Found in this order: the mount point, the user's home, the application home.
  std::vector<MountPoint> points = {{"/", "/", 100, 500}, {"User home: /home/u", "/home/u", 100, 500},
                                    {"/opt/app", "/opt/app", 100, 500}, {"/mnt/usb", "/mnt/usb", 300, 400},
                                    {"/media/small", "/media/small", 10, 400}};
  // Free space decides and the total plays no part: 300 of 400 comes before 100 of 500. The three
  // with 100 free come out in the reverse of the order they were found in.
  sortByFreeSpace(points);
  EXPECT_EQ(pathsOf(points),
            (std::vector<std::string>{"/mnt/usb", "/opt/app", "/home/u", "/", "/media/small"}));
  // In the sorted list 1 and 2 both have 100 free, so equal counts as true; 4 has 10 against the
  // 100 of 3.
  EXPECT_TRUE(mountpointGeq(points[1], points[2]));
  EXPECT_FALSE(mountpointGeq(points[4], points[3]));
}

TEST_F(TempDirTest, MountPointPrintsItsSpace) {
  DiagnosticsCapture console;
  MountPoint{"x", "/mnt/x", 5, 64}.print();
  EXPECT_EQ(console.take(), "/mnt/x: free: 5, total: 64\n");
}

TEST_F(TempDirTest, StorageChoiceWritesDataIniAndDirectories) {
  DiagnosticsCapture console;
  const std::string home = tmp.file("home/");
  // data.ini goes into this folder, which has to be there first: the last call below has a home
  // without one and returns false.
  stdfs::create_directories(home + "data");
  stdfs::create_directories(tmp.file("big"));
  // A location listed with its final "/" (the root mount) keeps one.
  ASSERT_TRUE(saveStorageChoice(home, {tmp.file("big"), tmp.file("big/"), tmp.file("big"), ""}));
  const IniFile dataIni(home + "data/data.ini");
  EXPECT_EQ(dataIni.get("", "Vendor"), "Vantrel");
  EXPECT_EQ(dataIni.get("", "Backgrounds"), tmp.file("big/"));
  EXPECT_EQ(dataIni.get("", "Terrain"), tmp.file("big/"));
  EXPECT_EQ(dataIni.get("", "Data"), tmp.file("big/"));
  EXPECT_EQ(dataIni.get("", "Logs"), home);  // no candidate: beside the program
  for (const char* folder : {"Images", "Terrain", "ChartData"}) EXPECT_TRUE(stdfs::is_directory(tmp.file("big/.Vantrel/") + folder));
  EXPECT_TRUE(stdfs::is_directory(home + ".Vantrel/Logs"));
  EXPECT_NE(console.take().find("Data saved at: " + home + "data/data.ini"), std::string::npos);

  // Nothing is created when the choice cannot be stored.
  EXPECT_FALSE(saveStorageChoice(tmp.file("nohome/"), {tmp.file("other"), "", "", ""}));
  EXPECT_FALSE(stdfs::exists(tmp.file("other/.Vantrel")));
}

// Lays out interfaces the way Linux does under /sys/class/net: a folder per interface, with its
// address in a file that closes with a line end.
class DeviceIdentityTest : public TempDirTest {
 protected:
  void interface(const std::string& name, const std::string& address) {
    tmp.write("net/" + name + "/address", address + "\n");
  }
};

TEST_F(DeviceIdentityTest, FirstInterfaceByNameDecides) {
  interface("wlan0", "aa:bb:cc:dd:ee:02");
  interface("eth0", "aa:bb:cc:dd:ee:01");
  interface("lo", "00:00:00:00:00:00");
  // The machine id file is missing, so the id has to come from an interface. eth0 is first by name
  // although wlan0 was written first.
  const std::string both = determineDeviceId(tmp.file("net"), tmp.file("no-machine-id"));
  EXPECT_EQ(both.size(), 32u);
  EXPECT_EQ(both.find("aa:bb"), std::string::npos);  // the address itself never leaves the device
  // Without wlan0 the id stays the same, so that interface had no part in it.
  stdfs::remove_all(tmp.file("net/wlan0"));
  EXPECT_EQ(determineDeviceId(tmp.file("net"), tmp.file("no-machine-id")), both);
}

TEST_F(DeviceIdentityTest, UnusableAddressesFallBackToTheMachineId) {
  interface("a0", "00:00:00:00:00:00");
  interface("lo", "aa:bb:cc:dd:ee:ff");  // the loopback never counts
  tmp.write("net/b0/address", "");
  const std::string machineId = tmp.write("machine-id", "0123456789abcdef\n");
  // All three interfaces are passed over: one address is all zeros, one belongs to the loopback
  // and one file is empty.
  const std::string id = determineDeviceId(tmp.file("net"), machineId);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id, determineDeviceId(tmp.file("missing-net"), machineId));
  EXPECT_NE(id, determineDeviceId(tmp.file("missing-net"), tmp.write("machine-id2", "other\n")));
  EXPECT_EQ(determineDeviceId(tmp.file("missing-net"), tmp.file("none")), "");
}

}  // namespace
