/*
 * Follows a package through its files on the disk: listed as installed or still to download,
 * installed with its index, its finished files put in place, and finally turned into lines for the
 * removal list. Each test works in a TempDir of its own, with descriptions below Packages/ and
 * content below store/. queuedDescription supplies the entry as the queue would hold it, and
 * storageBelow tells the installing and the removing code the same place for a folder. What
 * installation cannot replace at once goes through a text of pending renames, which
 * applyDatRenames works off at a later start.
 */
#include "DownloadQueue.h"
#include "IniFile.h"
#include "TempDir.h"
#include "fileExist.h"
#include "packageInstallation.h"
#include "packageLists.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

// The root is copied into the function, so the result does not refer back to the TempDir object;
// the folder itself lasts only as long as that object.
std::function<std::string(const std::string&)> storageBelow(const TempDir& tmp) {
  const std::string root = tmp.path() + "/store/";
  return [root](const std::string& folder) { return root + folder; };
}

// Writes the file first and parses it from there, so entry and file agree at the start. Tests that
// check a later change read the path again. It may be called several times for one TempDir,
// because create_directories accepts a folder that exists.
DownloadQueue::Entry queuedDescription(const TempDir& tmp, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(tmp.path() + "/Packages");
  const std::string path = tmp.write("Packages/" + name + ".ini", text);
  return DownloadQueue::Entry{path, std::make_unique<IniFile>(path)};
}

}  // namespace

TEST(PackageLists, DownloadedDescriptionsAreInstalledTheOthersQueued) {
  TempDir tmp;
  std::filesystem::create_directories(tmp.path() + "/Packages");
  tmp.write("Packages/a.ini", "Downloaded=1\nVersion=7\n");
  tmp.write("Packages/b.ini", "Type=DATA\n");
  // Marked as downloaded and yet expected in neither list: the ending .ini is matched with its
  // case.
  tmp.write("Packages/x.INI", "Downloaded=1\n");
  for (const char* name : {"Alpha", "Terrain_EU", "OSM1", "DataA", "Data2"}) {
    tmp.write(std::string("Packages/") + name + ".ini", "Downloaded=1\n");
  }
  const PackageListing listing = readPackageListing(tmp.path() + "/Packages");
  std::vector<std::string> names;
  for (const SubscriptionDataElement& package : listing.installed) names.push_back(package.name);
  // Data comes first, then OSM, Terrain and the rest. These descriptions carry no Type, so the
  // order rests on the names alone. Within a group plain character order holds: "Data2" before
  // "DataA", and "Alpha" before "a".
  EXPECT_EQ((std::vector<std::string>{"Data2", "DataA", "OSM1", "Terrain_EU", "Alpha", "a"}), names);
  // Position 5 is "a", the one description that has a version.
  EXPECT_EQ(7u, listing.installed[5].version);
  ASSERT_EQ(1u, listing.toDownload.size());
  EXPECT_EQ(tmp.path() + "/Packages/b.ini", listing.toDownload.front().path);
  EXPECT_GT(listing.newestTime, 0);
  // A folder that does not exist gives an empty listing instead of an exception.
  EXPECT_TRUE(readPackageListing(tmp.path() + "/missing").installed.empty());
}

TEST(PackageLists, RenamesOfTheLastStartReplaceTheOldFilesOrWaitForTheNext) {
  TempDir tmp;
  tmp.write("f.dat.000", "new");
  tmp.write("f.dat", "old");
  // Each line names the finished download; the file it replaces is the same path without .000.
  const std::string list = tmp.write("datRenames", tmp.file("f.dat.000") + "\n");
  applyDatRenames(list);
  EXPECT_EQ("new", TempDir::read(tmp.file("f.dat")));
  EXPECT_FALSE(fileExist(list));

  // The source of this rename does not exist, so it cannot be done. The list must then survive, or
  // the rename would be lost for the next start.
  tmp.write("datRenames", tmp.file("gone.dat.000"));
  applyDatRenames(list);
  EXPECT_TRUE(fileExist(list));
}

TEST(PackageLists, ARemovalListsTheDescriptionTheIndexAndEveryFile) {
  TempDir tmp;
  const DownloadQueue::Entry data =
      queuedDescription(tmp, "DataVN", "Type=DATA\nVendor=V\nName=N\nFileNames=a$b\nSuffix=.x\n");
  const std::string store = tmp.path() + "/store/";
  // The lines come from the description alone: nothing was ever created below store/. Vendor and
  // name make up both the index V_N.sci and the folder V_N/, and the suffix is added to each file.
  EXPECT_EQ((std::vector<std::string>{data.path, store + "ChartData/V_N.sci", store + "ChartData/V_N/a.x",
                                      store + "ChartData/V_N/b.x"}),
            removalLinesOf(data.path, {}, storageBelow(tmp)));
  // A description naming a file outside its folder removes only itself.
  const DownloadQueue::Entry hostile =
      queuedDescription(tmp, "Evil", "Type=DATA\nVendor=V\nName=N\nFileNames=../../etc/passwd\n");
  EXPECT_EQ(std::vector<std::string>{hostile.path}, removalLinesOf(hostile.path, {}, storageBelow(tmp)));

  EXPECT_TRUE(appendToRemovalList(tmp.file("remList.txt"), {"/one", "/two"}));
  EXPECT_EQ("/one\n/two\n", TempDir::read(tmp.file("remList.txt")));
  // The caller learns from the result that the lines were not stored, here because the folder is
  // missing.
  EXPECT_FALSE(appendToRemovalList(tmp.file("no/such/folder/remList.txt"), {"/one"}));
}

// Packages share the Terrain/, Images/ and ChartData/ folders: what another installed package lists
// stays, whatever else of the removed one goes.
TEST(PackageLists, ARemovalKeepsTheFilesAnotherInstalledPackageLists) {
  TempDir tmp;
  const std::string store = tmp.path() + "/store/";
  const DownloadQueue::Entry alps = queuedDescription(tmp, "Terrain_Alps", "Type=TERRAIN\nName=alps\nFileNames=n47e010$n47e011\nSuffix=.ter\n");
  const DownloadQueue::Entry tyrol = queuedDescription(tmp, "Terrain_Tyrol", "Type=TERRAIN\nName=tyrol\nFileNames=n47e011\nSuffix=.ter\n");
  const DownloadQueue::Entry other = queuedDescription(tmp, "Terrain_Other", "Type=TERRAIN\nName=alps\nFileNames=n47e012\n");
  const DownloadQueue::Entry hostile =
      queuedDescription(tmp, "Evil", "Type=TERRAIN\nName=alps\nFileNames=n47e010$../../etc/passwd\nSuffix=.ter\n");
  // Both packages list n47e011.ter, so it stays for Tyrol. The index alps.ti belongs to Alps alone
  // and goes.
  EXPECT_EQ((std::vector<std::string>{alps.path, store + "Terrain/alps.ti", store + "Terrain/n47e010.ter"}),
            removalLinesOf(alps.path, {tyrol.path}, storageBelow(tmp)));
  // The only file of Tyrol is also one of Alps, which leaves just the description and the index to
  // remove.
  EXPECT_EQ((std::vector<std::string>{tyrol.path, store + "Terrain/tyrol.ti"}),
            removalLinesOf(tyrol.path, {alps.path}, storageBelow(tmp)));
  // Another package of the same name shares the index; a description with unsafe paths keeps nothing.
  EXPECT_EQ((std::vector<std::string>{alps.path, store + "Terrain/n47e010.ter", store + "Terrain/n47e011.ter"}),
            removalLinesOf(alps.path, {other.path, hostile.path}, storageBelow(tmp)));
}

// Indexes as the navigation database and the terrain manager read them; Downloaded=1 is written
// only after the index, so a package whose index fails is offered again.
TEST(PackageInstallation, IndexesAreWrittenBeforeThePackageCountsAsDownloaded) {
  // Expected results per type. A background index takes the word before the underscore once and
  // then the numbers, so ifrh_4 and ifrh_5 give ifrh, 4 and 5. Entries without a number, such as
  // vfr_x or x, are left out and do not stop the installation. An empty file list is refused for a
  // background but accepted for tiles, where installing sets the dirty marker.
  struct Case {
    const char* description;
    const char* indexPath;
    const char* index;  // null: not installed
  } cases[] = {
      {"Type=BACKGROUND\nVendor=V\nName=b\nFileNames=ifrh_4$ifrh_5\n", "Images/b.bg", "V\nifrh\n0\n4\n5\n"},
      {"Type=BACKGROUND\nVendor=V\nName=b\nFileNames=vfr_1$vfr_x\n", "Images/b.bg", "V\nvfr\n0\n1\n"},
      {"Type=BACKGROUND\nVendor=V\nName=b\nFileNames=\n", "Images/b.bg", nullptr},
      {"Type=TERRAIN\nName=t\nFileNames=12$x$13\n", "Terrain/t.ti", "0\n12\n13\n"},
      {"Type=TILES\nFileNames=\n", "Images/tileInfoDirty.ini", "dirty = 1\n\n"},
  };
  for (const Case& test : cases) {
    TempDir tmp;
    const DownloadQueue::Entry package = queuedDescription(tmp, "p", test.description);
    std::string pending;
    EXPECT_EQ(test.index != nullptr, installPackage(package, storageBelow(tmp), tmp.file("datRenames"), pending))
        << test.description;
    // Read from the disk again: a refused package must not have the key in its file at all, or the
    // next listing would count it as installed.
    EXPECT_EQ(test.index ? "1" : "", IniFile(package.path).get("", "Downloaded")) << test.description;
    if (test.index) {
      EXPECT_EQ(test.index, TempDir::read(tmp.path() + "/store/" + test.indexPath));
    }
  }
  // An index that cannot be written leaves the package to download.
  TempDir tmp;
  const DownloadQueue::Entry terrain = queuedDescription(tmp, "t", "Type=TERRAIN\nName=t\nFileNames=1\n");
  // A folder in the place of the index file makes writing it fail.
  std::filesystem::create_directories(tmp.path() + "/store/Terrain/t.ti");
  std::string pending;
  EXPECT_FALSE(installPackage(terrain, storageBelow(tmp), tmp.file("datRenames"), pending));
  EXPECT_EQ("", IniFile(terrain.path).get("", "Downloaded"));
}

TEST(PackageInstallation, ChartFilesWaitForTheNextStartOthersReplaceTheOldOnes) {
  TempDir tmp;
  tmp.write("vfr_3.png", "old");
  tmp.write("vfr_3.png.000", "new");
  tmp.write("Names.dat.000", "names");
  std::string pending;
  putFinishedFilesInPlace({tmp.file("vfr_3.png.000"), tmp.file("Names.dat.000")}, pending);
  EXPECT_EQ("new", TempDir::read(tmp.file("vfr_3.png")));
  // The .dat file is only noted, in the form applyDatRenames reads: the path with .000 and a line
  // break. The image was replaced at once and needs no line.
  EXPECT_EQ(tmp.file("Names.dat.000") + "\n", pending);
  EXPECT_TRUE(fileExist(tmp.file("Names.dat.000")));
}

// Packages share Terrain/, Images/ and ChartData/ with the program: a package that names one of the
// program's own files there is refused, so that it never replaces it, nor deletes it on removal.
TEST(PackageInstallation, TheProgramsOwnFilesAreNoPackagesToTake) {
  // The clash can come from the package name or from a file name joined with its suffix. Terrain
  // named common would write its index over Terrain/common.ti, while "dirty" with ".ini" makes
  // dirty.ini. The last four show how narrow the rule is: VCommon is refused but Commons is not,
  // dirty.png passes where dirty.ini does not, and a DATA package may even hold dirty.ini, since
  // its files lie in a folder of their own.
  struct Case {
    const char* description;
    bool safe;
  } cases[] = {
      {"Type=TERRAIN\nName=common\nFileNames=12\nSuffix=.terr\n", false},  // the level index common.ti
      {"Type=TERRAIN\nName=alps\nFileNames=dirty\nSuffix=.ini\n", false},
      {"Type=TERRAIN\nName=alps\nFileNames=common.ti\n", false},
      {"Type=TERRAIN\nName=alps\nFileNames=12$13\nSuffix=.terr.000\n", false},  // a download's own name
      {"Type=TILES\nFileNames=tileInfoDirty\nSuffix=.ini\n", false},
      {"Type=TILES\nFileNames=areaTiles\nSuffix=.tl\n", false},
      {"Type=TILES\nFileNames=tiles\n", false},
      {"Type=BACKGROUND\nVendor=V\nName=VCommon\nFileNames=vfr_1\n", false},  // the vendor's computed description
      {"Type=BACKGROUND\nVendor=V\nName=VCommon_ifr\nFileNames=ifr_1\n", false},
      {"Type=BACKGROUND\nVendor=V\nName=b\nFileNames=dirty\nSuffix=.ini\n", false},
      {"Type=DATA\nVendor=V\nName=N\nFileNames=AreaLeafesAcc.dat.dirty\n", false},
      {"Type=TERRAIN\nName=alps\nFileNames=12$13\nSuffix=.terr\n", true},
      {"Type=TILES\nFileNames=europe\nSuffix=.tl\n", true},
      {"Type=BACKGROUND\nVendor=V\nName=Commons\nFileNames=vfr_1$dirty.png\n", true},
      {"Type=DATA\nVendor=V\nName=N\nFileNames=Elements.dat$AreaLeafesAcc.dat$dirty.ini\n", true},
  };
  for (const Case& test : cases) {
    TempDir tmp;
    const std::string store = tmp.path() + "/store/";
    std::filesystem::create_directories(store + "Terrain");
    std::filesystem::create_directories(store + "Images");
    const std::string levels = tmp.write("store/Terrain/common.ti", "0\n4\n");
    const DownloadQueue::Entry package = queuedDescription(tmp, "p", test.description);
    std::string pending;
    EXPECT_EQ(test.safe, installPackage(package, storageBelow(tmp), tmp.file("datRenames"), pending))
        << test.description;
    // Checked after accepted packages as well: no installation may touch the level index.
    EXPECT_EQ("0\n4\n", TempDir::read(levels)) << test.description;
    IniFile installed(package.path);
    // Set by hand because a refused package never gets the mark. The removal is thus tried as if
    // the package had been installed all the same, and even then must not list the program's own
    // files.
    installed.set("", "Downloaded", "1");
    ASSERT_TRUE(installed.save(package.path));
    for (const std::string& line : removalLinesOf(package.path, {}, storageBelow(tmp))) {
      EXPECT_NE(line, levels) << test.description;
      EXPECT_NE(line, store + "Images/tileInfoDirty.ini") << test.description;
    }
  }
}
