#include "Context.h"
#include "DiagnosticsCapture.h"
#include "FileCopier.h"
#include "IFileOperator.h"
#include "TempDir.h"
#include "fileTree.h"

#include <IFileSystem.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace stdfs = std::filesystem;

class FileTreeTest : public TempDirTest {
 protected:
  void SetUp() override {
    device = irr::createDevice(irr::video::EDT_NULL);
    context = std::make_unique<Context>(device);
    start = device->getFileSystem()->getWorkingDirectory().c_str();
  }
  void TearDown() override {
    context.reset();
    device->drop();
  }
  irr::io::IFileSystem* fs() const { return device->getFileSystem(); }

  irr::IrrlichtDevice* device = nullptr;
  std::unique_ptr<Context> context;
  std::string start;
};

uint64_t sizeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

// Writes down what the walk reports, in order.
class WalkRecorder : public IFileOperator {
 public:
  void OnFileRead(const std::string& fullName, const std::string& name, uint64_t size, bool isDirectory) override {
    if (name == "." || name == "..") return;
    events.push_back((isDirectory ? "dir " : "file ") + name + " " + std::to_string(size));
    fullNames.push_back(fullName);
  }
  void OnDirChange(const std::string& name) override { events.push_back("cd " + name); }

  std::vector<std::string> events;
  std::vector<std::string> fullNames;
};

TEST_F(FileTreeTest, MakePathCreatesEveryLevel) {
  EXPECT_TRUE(makePath(tmp.file("a/b/c/")));
  EXPECT_TRUE(stdfs::is_directory(tmp.file("a/b/c")));
  // Everything exists already: every creation fails with "already exists".
  EXPECT_TRUE(makePath(tmp.file("a/b/c")));
  EXPECT_TRUE(makePath(tmp.file("a\\b")));  // backslashes separate too (and here name a new directory)
  // A level that cannot be made (a file is in the way) ends in another error.
  tmp.write("file", "x");
  EXPECT_FALSE(makePath(tmp.file("file/sub")));
  // Short prefixes are never created: /q/r tries /q/r alone, which fails without /q.
  if (stdfs::exists("/q")) GTEST_SKIP() << "/q exists";
  EXPECT_FALSE(makePath("/q/r"));
  EXPECT_FALSE(stdfs::exists("/q"));
}

TEST_F(FileTreeTest, WriteStringToFileReplacesTheFile) {
  const std::string path = tmp.write("f.txt", "a much longer old content");
  writeStringToFile(path, "new");
  EXPECT_EQ(TempDir::read(path), "new");
  writeStringToFile(path, "");
  EXPECT_TRUE(stdfs::exists(path));
  EXPECT_EQ(stdfs::file_size(path), 0u);
}

TEST_F(FileTreeTest, WalkDescendsAndComesBack) {
  tmp.write("tree/one.txt", "1");
  tmp.write("tree/sub/two.txt", "22");
  WalkRecorder recorder;
  visitFiles(fs(), recorder, tmp.file("tree/"));
  // In the engine's order of a listing: directories first.
  const std::vector<std::string> expected = {"dir sub " + std::to_string(sizeOf(tmp.file("tree/sub"))),
                                             "cd sub", "file two.txt 2", "cd ..", "file one.txt 1", "cd .."};
  EXPECT_EQ(recorder.events, expected);
  ASSERT_EQ(recorder.fullNames.size(), 3u);
  EXPECT_EQ(recorder.fullNames[2], tmp.file("tree/one.txt"));
  EXPECT_EQ(std::string(fs()->getWorkingDirectory().c_str()), start);
}

TEST_F(FileTreeTest, WalkOfMissingDirectoryReportsNothing) {
  WalkRecorder recorder;
  visitFiles(fs(), recorder, tmp.file("missing"));
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(FileTreeTest, SizeIsTheSumOfTheListedEntries) {
  const uint64_t fiveGiB = 5ull << 30;
  tmp.write("big/small.txt", "12345");
  tmp.write("big/sub/ten.txt", "0123456789");
  stdfs::resize_file(tmp.write("big/large.bin", ""), fiveGiB);  // sparse: takes no disk space
  uint64_t total = 0;
  // The three files, the subdirectory and the two parent entries.
  EXPECT_EQ(countFileSize(fs(), tmp.file("big"), total), 6u);
  // Files count whole beyond 4 GiB; a parent entry counts nothing (the tree being measured does
  // not hold its parent).
  EXPECT_EQ(total, fiveGiB + 5 + 10 + sizeOf(tmp.file("big/sub")));
}

TEST_F(FileTreeTest, BlockSizeOfExistingAndMissingPaths) {
  EXPECT_GT(getFileSystemBlockSize(tmp.path()), 0u);
  EXPECT_EQ(getFileSystemBlockSize(tmp.file("missing")), 0u);
}

TEST_F(FileTreeTest, CopierFollowsTheWalkInTheTarget) {
  DiagnosticsCapture quiet;
  FileCopier copier("/t/root");
  copier.OnDirChange(".");
  EXPECT_EQ(copier.getCurrentTarget(), "/t/root");
  copier.OnFileRead("/s/a.txt", "a.txt", 1, false);
  copier.OnFileRead("/s/d", "d", 0, true);
  copier.OnDirChange("..");
  EXPECT_EQ(copier.getCurrentTarget(), "/t");
  FileCopier flat("plain");
  flat.OnDirChange("..");
  EXPECT_EQ(flat.getCurrentTarget(), "plain");
  ASSERT_EQ(copier.getFiles().size(), 1u);
  EXPECT_EQ(copier.getFiles()[0].second, "/t/root/a.txt");
}

TEST_F(FileTreeTest, CopyFilesCopiesTheTree) {
  DiagnosticsCapture quiet;
  std::string content(3000, 'x');
  content[1234] = 'y';
  tmp.write("src/a.bin", content);
  tmp.write("src/sub/deeper/b.txt", "bee");
  const auto copied = copyFiles(context.get(), tmp.file("src"), tmp.file("dst/"));
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(TempDir::read(tmp.file("dst/a.bin")), content);
  EXPECT_EQ(TempDir::read(tmp.file("dst/sub/deeper/b.txt")), "bee");
  EXPECT_TRUE(copyFiles(context.get(), tmp.file("empty-missing"), tmp.file("dst2")).empty());
}

TEST_F(FileTreeTest, ShortWriteIsAFailure) {
  if (!stdfs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  DiagnosticsCapture quiet;
  tmp.write("src/a.txt", std::string(100, 'a'));
  stdfs::create_directories(tmp.file("dst"));
  // Writing to the target lands on a device that takes no byte.
  stdfs::create_symlink("/dev/full", tmp.file("dst/a.txt"));
  EXPECT_TRUE(copyFiles(context.get(), tmp.file("src"), tmp.file("dst")).empty());
  EXPECT_NE(quiet.take().find("Could not copy"), std::string::npos);
}

}  // namespace
