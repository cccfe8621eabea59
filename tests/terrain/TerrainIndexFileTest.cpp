/*
 * Checks that writeTIFile puts its two texts around the numbers, one item per line without a final
 * newline, and returns false when the folder does not exist.
 */
#include "TempDir.h"
#include "terrainIndexFile.h"

#include <gtest/gtest.h>

#include <string>

TEST(TerrainIndexFile, WritesTheList) {
  TempDir tmp;
  const std::string path = tmp.file("common.ti");
  ASSERT_TRUE(writeTIFile(path, "N/A", {12, -5}, "N/A"));
  EXPECT_EQ(TempDir::read(path), std::string("\x30\x0A\x4E\x2F\x41\x0A\x31\x32\x0A\x2D\x35\x0A\x4E\x2F\x41", 15));
  ASSERT_TRUE(writeTIFile(path, "T", {}, "end"));
  EXPECT_EQ(TempDir::read(path), "0\nT\nend");
  EXPECT_FALSE(writeTIFile(tmp.file("missing/common.ti"), "N/A", {1}, "N/A"));
}
