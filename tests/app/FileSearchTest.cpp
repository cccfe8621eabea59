/*
 * Checks a depth-limited file search that moves the engine's working directory as it goes. On
 * success it reports the directory holding the file and stays there; on failure it returns to
 * where it began.
 */
#include "FileSearch.h"
#include "TempDir.h"

#include <IFileSystem.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class FileSearchTest : public TempDirTest {
 protected:
  void SetUp() override {
    device = irr::createDevice(irr::video::EDT_NULL);
    fs = device->getFileSystem();
    start = fs->getWorkingDirectory().c_str();
    tmp.write("root/top.txt", "t");
    tmp.write("root/a/inA.txt", "a");
    tmp.write("root/b/deep/inDeep.txt", "d");
  }
  void TearDown() override {
    // A successful search leaves the working directory inside the temporary tree, so it is put
    // back before the next test.
    fs->changeWorkingDirectoryTo(start.c_str());
    device->drop();
  }
  std::string cwd() const { return fs->getWorkingDirectory().c_str(); }

  irr::IrrlichtDevice* device = nullptr;
  irr::io::IFileSystem* fs = nullptr;
  std::string start;
};

TEST_F(FileSearchTest, DepthBoundsTheSearch) {
  std::string result;
  // The depth counts directories, including the start: 0 looks nowhere, 1 looks in root itself,
  // and 2 also reaches root/a.
  EXPECT_FALSE(FileSearch(fs, result, "top.txt", tmp.file("root"), 0, false));
  EXPECT_EQ(cwd(), start);

  EXPECT_TRUE(FileSearch(fs, result, "top.txt", tmp.file("root"), 1, false));
  EXPECT_EQ(result, tmp.file("root"));
  EXPECT_EQ(cwd(), tmp.file("root"));

  fs->changeWorkingDirectoryTo(start.c_str());
  EXPECT_FALSE(FileSearch(fs, result, "inA.txt", tmp.file("root"), 1, false));
  EXPECT_EQ(cwd(), start);
  EXPECT_TRUE(FileSearch(fs, result, "inA.txt", tmp.file("root"), 2, true));
  EXPECT_EQ(result, tmp.file("root/a"));
  EXPECT_EQ(cwd(), tmp.file("root/a"));
}

TEST_F(FileSearchTest, ClimbsThroughTheParentEntry) {
  std::string result;
  // From root/a the parent entry leads to root and on to root/b/deep.
  EXPECT_FALSE(FileSearch(fs, result, "inDeep.txt", tmp.file("root/a"), 3, false));
  // The path takes four directories: root/a, root, root/b and root/b/deep, so a depth of 3 stops
  // one short.
  EXPECT_TRUE(FileSearch(fs, result, "inDeep.txt", tmp.file("root/a"), 4, false));
  EXPECT_EQ(result, tmp.file("root/b/deep"));
}

TEST_F(FileSearchTest, MissingStartDirectoryFindsNothing) {
  // A marker text, to show that a failed search leaves the caller's string alone.
  std::string result = "unchanged";
  EXPECT_FALSE(FileSearch(fs, result, "top.txt", tmp.file("nowhere"), 3, false));
  EXPECT_EQ(result, "unchanged");
  EXPECT_EQ(cwd(), start);
}

}  // namespace
