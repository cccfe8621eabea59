/*
 * Checks a directory walk that hands file paths to a callback, with or without going into
 * subdirectories. The fixture builds a small tree with two links to directories; the tests compare
 * the collected paths, sorted where the order of the listing is free.
 */
#include "FileHelpers.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> walk(const std::string& directory, bool recursive) {
  std::vector<std::string> paths;
  runForAllFiles(directory, [&](const std::string& path) { paths.push_back(path); }, recursive);
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

class FileHelpers : public TempDirTest {
 protected:
  void SetUp() override {
    tmp.write("a", "1");
    tmp.write("b/c", "2");
    tmp.write("b/d", "3");
    tmp.write("b/e/f", "4");
    ASSERT_EQ(symlink(tmp.file("b").c_str(), tmp.file("link").c_str()), 0);
    ASSERT_EQ(symlink(tmp.path().c_str(), tmp.file("b/up").c_str()), 0);  // a loop if links were followed
  }
};

TEST_F(FileHelpers, WalksDepthFirstWithoutFollowingLinks) {
  const std::string p = tmp.path() + "/";
  // Links come out as plain entries although both point to directories; directories themselves are
  // not reported.
  EXPECT_EQ(walk(tmp.path(), true),
            (std::vector<std::string>{p + "a", p + "b/c", p + "b/d", p + "b/e/f", p + "b/up", p + "link"}));
  EXPECT_EQ(walk(tmp.path(), false), (std::vector<std::string>{p + "a", p + "link"}));
}

TEST_F(FileHelpers, TrailingSlashAndMissingDirectory) {
  const std::vector<std::string> withSlash = walk(tmp.path() + "/", true);
  EXPECT_EQ(withSlash, walk(tmp.path(), true));
  for (const std::string& path : withSlash) EXPECT_EQ(path.find("//"), std::string::npos) << path;
  EXPECT_TRUE(walk(tmp.file("missing"), true).empty());
  EXPECT_TRUE(walk(tmp.file("a"), true).empty());  // a file is no directory
}

// A subdirectory is walked at once, before the entries that the listing gives after it.
TEST_F(FileHelpers, DescendsAtOnce) {
  std::vector<std::string> expected;
  // The listing order is up to the file system, so the expected order is taken from a listing of
  // the same unchanged directory.
  DIR* listing = opendir(tmp.file("b").c_str());
  ASSERT_NE(listing, nullptr);
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    // The directory e is replaced by its one file, at the place where e itself is listed.
    if (name != "." && name != "..") expected.push_back(tmp.file(name == "e" ? "b/e/f" : "b/" + name));
  }
  closedir(listing);
  std::vector<std::string> order;
  runForAllFiles(tmp.file("b"), [&](const std::string& path) { order.push_back(path); }, true);
  EXPECT_EQ(order, expected);
}
