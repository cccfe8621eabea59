#include "ReadOnlyFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads go on from where the last one ended, and stop short at the end of the file.
TEST_F(TempDirTest, ReadOnlyFileReadsOnUntilItsEnd) {
  ReadOnlyFile file(tmp.write("ten.bin", "0123456789"));
  ASSERT_TRUE(file.isOpen());
  EXPECT_EQ(file.left(), 10u);
  char bytes[16] = {};
  ASSERT_EQ(file.read(bytes, 4), 4u);
  EXPECT_EQ(std::string(bytes, 4), "0123");
  EXPECT_EQ(file.left(), 6u);
  ASSERT_EQ(file.read(bytes, sizeof bytes), 6u);
  EXPECT_EQ(std::string(bytes, 6), "456789");
  EXPECT_EQ(file.left(), 0u);
  EXPECT_EQ(file.read(bytes, sizeof bytes), 0u);
}

TEST_F(TempDirTest, ReadOnlyFileMissingOrAFolderReadsNothing) {
  for (const std::string& path : {tmp.file("missing.bin"), tmp.file("")}) {
    ReadOnlyFile file(path);
    char byte = 0;
    EXPECT_EQ(file.read(&byte, 1), 0u) << path;
  }
}

}  // namespace
