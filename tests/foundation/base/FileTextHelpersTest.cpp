/*
 * Checks small helpers for replacing text, testing whether a file can be read and writing a size
 * in KB, MB or GB.
 */
#include "TempDir.h"
#include "fileExist.h"
#include "humanReadableSpace.h"
#include "replaceString.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ReplaceString, Cases) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    const char* expected;
  };
  const Case cases[] = {
      {"aaaa", "aa", "b", "bb"},
      {"a.b.c", ".", "..", "a..b..c"},
      {"aaa", "aa", "b", "ba"},  // left to right, no overlap
      {"abc", "", "x", "abc"},
      {"ab", "abc", "x", "ab"},
      {"abc", "abc", "", ""},
      {"x-y", "-", "--", "x--y"},  // the replacement is not searched again
      {"", "a", "b", ""},
  };
  // An empty search text matches nowhere and leaves the text unchanged.
  for (const Case& c : cases) {
    EXPECT_EQ(replaceString(c.text, c.search, c.replacement), c.expected) << c.text << " / " << c.search;
  }
}

TEST_F(TempDirTest, FileExistOnlyForReadableFiles) {
  const std::string file = tmp.write("a.txt", "x");
  EXPECT_TRUE(fileExist(file));
  EXPECT_TRUE(fexists(file.c_str()));
  EXPECT_FALSE(fileExist(tmp.file("missing.txt")));
  EXPECT_FALSE(fexists(nullptr));
  if (geteuid() == 0) GTEST_SKIP() << "read permission is not enforced for the superuser";
  // Mode 0200 leaves only write permission, so the file is there but cannot be opened for reading.
  ASSERT_EQ(chmod(file.c_str(), 0200), 0);
  EXPECT_FALSE(fileExist(file));
}

TEST(HumanReadableSpace, UnitsByBinaryThresholds) {
  struct Case {
    double value;
    double base;
    const char* text;
  };
  const Case cases[] = {
      {50000, 1000, "50.00KB"},
      {150000, 1000, "0.15MB"},
      {102399, 1024, "100.00KB"},
      {104857599, 1024, "100.00MB"},
      {104857600, 1024, "0.10GB"},
      {5e9, 1000, "5.00GB"},
      {64e9, 1000, "64.00GB"},
      {0, 1000, "0.00KB"},
  };
  // 104857599 is one below 100 * 1024 * 1024 and stays in MB, rounded up to 100.00; one more makes
  // it 0.10GB. The base is the divisor: 150000 / 1000 / 1000 gives 0.15MB. Large values stay in
  // GB.
  for (const Case& c : cases) EXPECT_EQ(getHumanReadableSpace<char>(c.value, c.base), c.text) << c.value;
  EXPECT_EQ(getHumanReadableSpace<wchar_t>(5e9, 1000), L"5.00GB");
}

}  // namespace
