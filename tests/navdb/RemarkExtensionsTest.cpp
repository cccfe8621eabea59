/*
 * Checks the key and value entries that a remark can carry behind its readable text. A marker byte
 * ends the text; after it come key=value entries parted by semicolons, with a backslash before
 * characters that would otherwise be taken as separators. The tests cover parsing, writing, a full
 * round trip and the merging of two remarks.
 */
#include "remarkExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string REMARK_STX = "\x02";

RemarkExtension extensionOf(const std::string& remark) {
  RemarkExtension extension;
  parseRemarksExtension(remark, nullptr, &extension);
  return extension;
}

}  // namespace

TEST(RemarkExtensions, EntriesAfterTheMarker) {
  // The first unescaped equals sign ends the key, so "a=x=y" has the value "x=y", and a semicolon
  // before it belongs to the key, as in "x;y=1". The first of two equal keys wins. An entry
  // without an equals sign, or one ending in a lone backslash, is dropped.
  const struct {
    const char* extension;
    RemarkExtension expected;
  } cases[] = {
      {"a=1;b=2", {{"a", "1"}, {"b", "2"}}},
      {"a=1;a=2", {{"a", "1"}}},
      {"a=1;b", {{"a", "1"}}},
      {"a=1;", {{"a", "1"}}},
      {"=v", {{"", "v"}}},
      {"a=", {{"a", ""}}},
      {"x;y=1", {{"x;y", "1"}}},
      {"a=x\\;y", {{"a", "x;y"}}},
      {"k\\=ey=v", {{"k=ey", "v"}}},
      {"a=x=y", {{"a", "x=y"}}},
      {"a=1;b=2\\", {{"a", "1"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(extensionOf("plain" + REMARK_STX + c.extension), c.expected) << c.extension;
}

TEST(RemarkExtensions, PlainTextEndsAtTheMarker) {
  std::string plain = "old";
  RemarkExtension extension;
  parseRemarksExtension("no marker", &plain, &extension);
  EXPECT_EQ(plain, "no marker");
  EXPECT_TRUE(extension.empty());
  EXPECT_EQ(findEndOfRealRemarks("no marker"), 9u);

  parseRemarksExtension("ends with" + REMARK_STX, &plain, &extension);
  EXPECT_EQ(plain, "ends with");
  EXPECT_TRUE(extension.empty());

  // Entries already in the map win over parsed ones: t stays 7000 and m is added.
  RemarkExtension held{{"t", "7000"}};
  parseRemarksExtension("x" + REMARK_STX + "t=1200;m=121.5", nullptr, &held);
  EXPECT_EQ(held, (RemarkExtension{{"t", "7000"}, {"m", "121.5"}}));
}

TEST(RemarkExtensions, WriterReplacesTheOldExtension) {
  // An empty extension leaves the remark as it is; it does not erase the old entries.
  EXPECT_EQ(addExtensionsToRemark("a" + REMARK_STX + "old=1", {}), "a" + REMARK_STX + "old=1");
  EXPECT_EQ(addExtensionsToRemark("a" + REMARK_STX + "old=1", {{"t", "7000"}}), "a" + REMARK_STX + "t=7000");
  EXPECT_EQ(addExtensionsToRemark("a", {{"m", "2"}, {"fr", "1"}}), "a" + REMARK_STX + "fr=1;m=2");
}

// Whatever a key or value holds comes back as it was written: separators, backslashes and the
// marker byte itself.
TEST(RemarkExtensions, EveryTextSurvivesAWriteAndARead) {
  const RemarkExtension written{{"a;b=c\\", "x;y=z\\"}, {"", ""}, {"s" + REMARK_STX, "v" + REMARK_STX + "w"}, {"i", "FRA"}};
  const std::string remark = addExtensionsToRemark("plain; text\\n", written);
  std::string plain;
  RemarkExtension read;
  parseRemarksExtension(remark, &plain, &read);
  EXPECT_EQ(plain, "plain; text\\n");
  EXPECT_EQ(read, written);
  EXPECT_EQ(findEndOfRealRemarks(remark), plain.size());
}

TEST(RemarkExtensions, MergeJoinsTextsAndExtensions) {
  const std::string withExtension = "A" + REMARK_STX + "t=1";
  EXPECT_EQ(mergeRemarksWithExtensions(withExtension, " ", ""), withExtension);
  EXPECT_EQ(mergeRemarksWithExtensions("", " ", withExtension), withExtension);
  EXPECT_EQ(mergeRemarksWithExtensions("A", " ", "B"), "A B");
  // For a key on both sides the second remark wins, unlike in the parser, where the first entry
  // stays.
  EXPECT_EQ(mergeRemarksWithExtensions("A" + REMARK_STX + "t=1;m=5", " ", "B" + REMARK_STX + "t=2"), "A B" + REMARK_STX + "m=5;t=2");
}
