/*
 * Checks the steps of moving a data folder: choosing what to move, sizing it, comparing the copy
 * with its source and renaming. The cases that touch files each work in a temporary folder of
 * their own.
 */
#include "TempDir.h"
#include "dataMove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

TEST(DataMove, TheCheckedBoxesChooseTheKind) {
  // With both flags set the first one decides.
  EXPECT_EQ(chosenMovedData(true, true), MovedData::TERRAIN);
  EXPECT_EQ(chosenMovedData(false, true), MovedData::IMAGES);
  EXPECT_EQ(chosenMovedData(false, false), MovedData::CHART_DATA);
  EXPECT_STREQ(movedDataFolder(MovedData::IMAGES), "Images/");
  EXPECT_STREQ(movedDataWord(MovedData::CHART_DATA), L"chart");
  EXPECT_EQ(storageFolderOf("/media/card"), "/media/card/.Vantrel/");
  // The third argument is added once per file: 1000 + 3 * 4096 = 13288.
  EXPECT_EQ(requiredMoveSpace(3, 1000, 4096), 1000u + 3u * 4096u);
}

// A copy is checked file by file: a file that is missing or shorter at the destination is named,
// a complete copy names none.
TEST(DataMove, EveryFileOfACopyIsChecked) {
  TempDir dir;
  dir.write("from/a.sci", "airports");
  dir.write("from/EU/b.dat", "0123456789");
  dir.write("from/EU/deep/c.dat", "c");
  dir.write("to/a.sci", "airports");
  dir.write("to/EU/b.dat", "01234");
  const std::string from = dir.file("from/"), to = dir.file("to/");
  std::vector<std::string> missing = filesNotCopied(from, to);
  // Sorting fixes the indexes used below, whatever order the files were found in.
  std::sort(missing.begin(), missing.end());
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_EQ(missing[0], dir.file("from/EU/b.dat"));
  EXPECT_EQ(missing[1], dir.file("from/EU/deep/c.dat"));

  dir.write("to/EU/b.dat", "0123456789");
  dir.write("to/EU/deep/c.dat", "c");
  EXPECT_TRUE(filesNotCopied(from, to).empty());
  // The folders EU and EU/deep are not counted.
  EXPECT_EQ(filesUnder(from).size(), 3u);
}

TEST(DataMove, ARenameTellsWhyItFailed) {
  TempDir dir;
  dir.write("from/a", "x");
  EXPECT_EQ(renameFolder(dir.file("from"), dir.file("moved")), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("moved/a")));
  // The result is the errno value, here for a source that does not exist.
  EXPECT_EQ(renameFolder(dir.file("nothing"), dir.file("else")), ENOENT);
}
