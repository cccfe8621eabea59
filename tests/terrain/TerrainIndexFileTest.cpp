#include "TempDir.h"
#include "terrainIndexFile.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

TEST(TerrainIndexFile, WritesTheListAndReadsItBack) {
  TempDir tmp;
  const std::string path = tmp.file("common.ti");
  ASSERT_TRUE(writeTIFile(path, "N/A", {12, -5}, "N/A"));
  EXPECT_EQ(TempDir::read(path), std::string("\x30\x0A\x4E\x2F\x41\x0A\x31\x32\x0A\x2D\x35\x0A\x4E\x2F\x41", 15));
  std::string text, trailer;
  EXPECT_EQ(parseTIFile(path, &text, &trailer), (std::list<int>{12, -5}));
  EXPECT_EQ(text, "N/A");
  EXPECT_EQ(trailer, "N/A");
  ASSERT_TRUE(writeTIFile(path, "T", {}, "end"));
  EXPECT_EQ(TempDir::read(path), "0\nT\nend");
  EXPECT_FALSE(writeTIFile(tmp.file("missing/common.ti"), "N/A", {1}, "N/A"));
}

TEST(TerrainIndexFile, ReadsWhatTheFormatSays) {
  const struct {
    const char* what;
    std::string bytes;
    std::list<int> ids;
    std::string text, trailer;
  } cases[] = {
      {"an empty text shifts the ids", "0\n\n7\n8\nT", {8}, "7", "T"},
      {"later empty lines read as 0", "0\nX\n\n5\n", {0, 5}, "X", ""},
      {"a trailer with line feeds", "0\nX\n1\nA\nB", {1, 0}, "X", "B"},
      {"a final line feed leaves no trailer", "0\nX\n3\n", {3}, "X", ""},
      {"numbers after spaces, up to a stop", "0\nX\n  42abc\n-7 8\n", {42, -7}, "X", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = "old", trailer = "old";
    EXPECT_EQ(parseTIText(c.bytes, &text, &trailer), c.ids);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(trailer, c.trailer);
  }
}

TEST(TerrainIndexFile, AWrongMarkerOrNoFileGivesNothing) {
  for (const std::string bytes : {"0\r\nX\n1\n", "1\nX\n1\n", "\nX\n1\n"}) {
    std::string text = "kept", trailer = "kept";
    EXPECT_TRUE(parseTIText(bytes, &text, &trailer).empty());
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(trailer, "kept");
  }
  TempDir tmp;
  std::string text = "x", trailer = "y";
  EXPECT_TRUE(parseTIFile(tmp.file("none.ti"), &text, &trailer).empty());
  EXPECT_EQ(text, "");
  EXPECT_EQ(trailer, "");
  EXPECT_TRUE(parseTIText("0\nX\n1", nullptr, nullptr) == std::list<int>{});
}
