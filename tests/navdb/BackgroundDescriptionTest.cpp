/*
 * Checks how background descriptions are written, parsed and merged as line-based text, and how
 * image names and vendor names are judged. The fixture writes raw bytes to a temporary file and
 * reads them back into a Header, so a test can compare both the returned areas and the output
 * arguments. The last test builds a VendorBackgrounds from such a description and an image folder,
 * and follows it from path lookup to deletion.
 */
#include "Context.h"
#include "HomePaths.h"
#include "TempDir.h"
#include "VendorBackgrounds.h"
#include "backgroundDescription.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <list>
#include <string>

namespace {

// The preset strings and flag differ from what the parser reports for a missing file (empty
// strings, true), so an output it left untouched would show up in a comparison.
struct Header {
  std::string vendor = "?";
  std::string secondLine = "?";
  IArea::BgType kind = static_cast<IArea::BgType>(-1);
  bool common = false;
  std::string trailer = "?";
  std::list<int> areas;
};

Header parse(const std::string& path) {
  Header header;
  header.areas = parseBgFile(path, &header.vendor, &header.secondLine, &header.kind, &header.common, &header.trailer);
  return header;
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class BackgroundDescriptionTest : public TempDirTest {
 protected:
  Header parseText(const std::string& bytes) { return parse(tmp.write("d.bg", bytes)); }
};

}  // namespace

TEST_F(BackgroundDescriptionTest, WrittenDescriptionReadsBackWithItsPlaceholders) {
  const std::string path = tmp.file("V.bg");
  ASSERT_TRUE(writeBgFile(path, "V", IArea::IFR, false, {5, 3, 5}));
  // One item per line: vendor, second line, kind word, flag as 0 or 1, then the areas in the order
  // given, with the duplicate 5 kept. The closing line has no newline after it.
  EXPECT_EQ(TempDir::read(path), "V\nPlaceholder\nifr\n0\n5\n3\n5\nPlaceholder");

  const Header header = parse(path);
  EXPECT_EQ(header.vendor, "V");
  EXPECT_EQ(header.secondLine, "Placeholder");
  EXPECT_EQ(header.kind, IArea::IFR);
  EXPECT_FALSE(header.common);
  EXPECT_EQ(header.areas, (std::list<int>{5, 3, 5}));
  EXPECT_EQ(header.trailer, "Placeholder");

  // Only VFR and IFR have a word of their own.
  ASSERT_TRUE(writeBgFile(path, "W", static_cast<IArea::BgType>(7), true, {}));
  // With no areas the closing line follows the flag directly. The second write replaces the longer
  // text of the first and leaves nothing of it behind.
  EXPECT_EQ(TempDir::read(path), "W\nPlaceholder\nifrh\n1\nPlaceholder");
  // The writer does not create the folder, so a path into a missing one makes it return false.
  EXPECT_FALSE(writeBgFile(tmp.file("missing/V.bg"), "V", IArea::VFR, false, {1}));
}

TEST_F(BackgroundDescriptionTest, TypeLines) {
  // The kind word must match exactly. Upper case, a trailing carriage return and an empty line
  // fall back to IFRH, so the result cannot tell them from a real ifrh line.
  const struct {
    std::string line;
    IArea::BgType kind;
  } cases[] = {{"vfr", IArea::VFR},  {"ifr", IArea::IFR},    {"ifrh", IArea::IFRH},
               {"IFR", IArea::IFRH}, {"vfr\r", IArea::IFRH}, {"", IArea::IFRH}};
  for (const auto& c : cases) {
    EXPECT_EQ(parseText("V\nPlaceholder\n" + c.line + "\n0\n").kind, c.kind) << "type line \"" << c.line << "\"";
  }
}

TEST_F(BackgroundDescriptionTest, FlagLines) {
  // The number at the start of the line decides: 2 is true, a blank and 1x read as 1, and x holds
  // no number and counts as false.
  EXPECT_TRUE(parseText("V\nP\nvfr\n2\n").common);
  EXPECT_TRUE(parseText("V\nP\nvfr\n 1x\n").common);
  EXPECT_FALSE(parseText("V\nP\nvfr\nx\n").common);
  EXPECT_FALSE(parseText("V\nP\nvfr\n0\n").common);
  // Ending before the flag line leaves it true, before the type line leaves the kind unset.
  EXPECT_TRUE(parseText("V\nP\nvfr\n").common);
  // The word is there, but no newline ends its line, so it is not taken as the kind.
  EXPECT_EQ(parseText("V\nP\nvfr").kind, BG_TYPE_UNSET);
}

TEST_F(BackgroundDescriptionTest, AreaLinesAndHeaderLines) {
  // An empty line depends on its place: before the vendor and the second line it is skipped, among
  // the areas it yields 0. 007 becomes 7, 2147483647 just fits a 32-bit int, and the unterminated
  // last line becomes the trailer.
  const Header header = parseText("\n\nV\n\nsecond\nvfr\n0\n12a\n007\n\n4\n-3\n+5\n99999999999\n2147483647\nend");
  EXPECT_EQ(header.vendor, "V") << "empty lines before it are no vendor name";
  EXPECT_EQ(header.secondLine, "second");
  EXPECT_EQ(header.kind, IArea::VFR);
  // Lines that are not digits only, and numbers beyond an int, are skipped; an empty line is area 0.
  EXPECT_EQ(header.areas, (std::list<int>{7, 0, 4, 2147483647}));
  EXPECT_EQ(header.trailer, "end");
}

TEST_F(BackgroundDescriptionTest, UnreadableFile) {
  // A missing file still sets the outputs: the strings go from ? to empty and the flag from false
  // to true, as for a file that ends before its flag line.
  const Header header = parse(tmp.file("none.bg"));
  EXPECT_EQ(header.vendor, "");
  EXPECT_EQ(header.secondLine, "");
  EXPECT_EQ(header.kind, BG_TYPE_UNSET);
  EXPECT_TRUE(header.common);
  EXPECT_EQ(header.trailer, "");
  EXPECT_TRUE(header.areas.empty());
}

TEST_F(BackgroundDescriptionTest, MergeSortsTheUnionOnlyWhenTheFileExists) {
  const std::string path = tmp.file("V.bg");
  ASSERT_TRUE(writeBgFile(path, "Old", IArea::VFR, true, {5, 1}));
  // Vendor, kind and flag come from the new call; the old file contributes its areas alone. {5, 1}
  // and {9, 1} give 1, 5, 9, while the fresh file below keeps the given order 9, 1.
  ASSERT_TRUE(mergeBgFile(path, "V", IArea::IFR, false, {9, 1}));
  EXPECT_EQ(TempDir::read(path), "V\nPlaceholder\nifr\n0\n1\n5\n9\nPlaceholder");

  const std::string fresh = tmp.file("W.bg");
  ASSERT_TRUE(mergeBgFile(fresh, "W", IArea::VFR, false, {9, 1}));
  EXPECT_EQ(parse(fresh).areas, (std::list<int>{9, 1}));
}

TEST(BackgroundFileNameTest, Recognition) {
  const struct {
    std::string name;
    bool recognised;
    IArea::BgType kind;
    int area;
  } cases[] = {
      {"vfr_12.png", true, IArea::VFR, 12},           {"ifr_7.png", true, IArea::IFR, 7},
      {"vfr_12.pngx", true, IArea::VFR, 12},          {"vfr_.png", false, IArea::IFRH, -1},
      {"VFR_12.png", false, IArea::IFRH, -1},         {"vfr_12.jpg", false, IArea::VFR, -1},
      {"vfr_1.pn", false, IArea::IFRH, -1},           {"ifrh_7.png", false, IArea::IFR, -1},
      {"vfr_1a.png", false, IArea::VFR, -1},          {"ifr_.pngx", false, IArea::IFR, -1},
      {"vfr_99999999999.png", false, IArea::VFR, -1}, {"vfr_431575.png", true, IArea::VFR, 431575},
  };
  for (const auto& c : cases) {
    // These start values show in the table when an output was not touched. The area stays -1 on
    // refusal, but the kind may already be set, as for vfr_12.jpg, so callers must not use it
    // after false.
    IArea::BgType kind = IArea::IFRH;
    int area = -1;
    EXPECT_EQ(parseBgFileName(c.name, kind, area), c.recognised) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(area, c.area) << c.name;
  }
}

TEST(BackgroundVendorNameTest, NamesThatCouldLeadOutOfTheImageFolderAreRefused) {
  for (const std::string vendor : {"Vendor", "My Vendor 2", "", "a.b", "Über"}) {
    EXPECT_TRUE(isSafeVendorName(vendor)) << vendor;
  }
  // Two dots in a row are refused anywhere in the name, as are both slashes and control
  // characters. The explicit length 3 keeps the embedded NUL, at which the literal would otherwise
  // end.
  for (const std::string& vendor : {std::string(".."), std::string("../x"), std::string("a/b"), std::string("a\\b"),
                                    std::string("..x"), std::string("x.."), std::string("a\tb"), std::string("a\0b", 3),
                                    std::string("a\x7f"), std::string("/abs"), std::string("line\r")}) {
    EXPECT_FALSE(isSafeVendorName(vendor)) << vendor;
  }
}

TEST_F(BackgroundDescriptionTest, VendorBackgroundsPathsAndDeletion) {
  const std::string base = tmp.file("Images") + "/";
  tmp.write("Images/V.bg", "V\nPlaceholder\nvfr\n0\n12\n3\n12\nPlaceholder");
  for (const char* image : {"vfr_12.png", "vfr_3.png", "ifr_12.png", "vfr_4.png"}) {
    tmp.write(std::string("Images/V_Backgrounds/") + image, "x");
  }

  VendorBackgrounds description(base + "V.bg", base);
  EXPECT_EQ(description.getVendor(), "V");
  EXPECT_EQ(description.getBgFilePath(), base + "V.bg");
  EXPECT_EQ(description.getFolderPath(), base + "V_Backgrounds/");
  EXPECT_EQ(description.getBgType(), IArea::VFR);
  EXPECT_FALSE(description.isCommon());
  EXPECT_EQ(description.getBackgroundTexturePath(IArea::IFRH, 7), base + "V_Backgrounds/ifrh_7.png");
  // A kind value without an image prefix gives an empty path, not a made-up file name.
  EXPECT_EQ(description.getBackgroundTexturePath(static_cast<IArea::BgType>(3), 7), "");
  EXPECT_TRUE(description.isBackgroundTextureLoadable(IArea::VFR, 12));
  // An image ifr_12.png does exist, but the description is of kind VFR, so the file on disk is not
  // enough.
  EXPECT_FALSE(description.isBackgroundTextureLoadable(IArea::IFR, 12));
  EXPECT_FALSE(description.isBackgroundTextureLoadable(IArea::VFR, 1));
  // Area 12 is listed twice in the file and comes back once. Sorting first keeps the test
  // independent of the order of the list.
  std::list<int> leaves = description.calculateLeafList();
  leaves.sort();
  EXPECT_EQ(leaves, (std::list<int>{3, 12}));

  // The description and the listed images of its own kind go; other files stay.
  description.deleteFromStorage();
  EXPECT_FALSE(exists(base + "V.bg"));
  EXPECT_FALSE(exists(base + "V_Backgrounds/vfr_12.png"));
  EXPECT_FALSE(exists(base + "V_Backgrounds/vfr_3.png"));
  EXPECT_TRUE(exists(base + "V_Backgrounds/ifr_12.png"));
  EXPECT_TRUE(exists(base + "V_Backgrounds/vfr_4.png"));
}
