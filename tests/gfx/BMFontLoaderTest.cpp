/*
 * Tests the BMFont text reader and the loader built on it, from raw lines up to a finished font.
 * The plain tests call the line scanner, number parsers, extension check and coordinate conversion
 * directly, with tables of input and expected output. The fixture tests write a font file to a
 * temporary folder, load it through the device's file system and check the font's description, so
 * they cover the path from bytes to glyph, kerning and texture entries.
 */
#include "BMFontLine.h"
#include "BMFontLoader.h"
#include "FontTestSupport.h"
#include "SizedTexture.h"

#include <IFileSystem.h>
#include <IReadFile.h>
#include <ITexture.h>

#include <gtest/gtest.h>

#include <map>

using namespace irr;

namespace {

// A copy of one scanned line in standard types, so expected lines can be written as literals. The
// map sorts its keys, so equality ignores the order of the pairs in the text.
struct Line {
  std::string tag;
  std::map<std::string, std::string> values;
  bool operator==(const Line& o) const { return tag == o.tag && values == o.values; }
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  out << '[' << line.tag << ']';
  for (const auto& kv : line.values) out << " {" << kv.first << '=' << kv.second << '}';
  return out;
}

// The lines of a text as the loader sees them (it appends a line feed to the file's bytes).
std::vector<Line> scan(const std::string& text) {
  const std::string bytes = text + "\n";
  // The reader fills this list with heap objects that the caller owns; each is deleted below once
  // its strings are copied.
  core::list<BMFontLine*> lines;
  readBMFontLines(bytes.data(), static_cast<u32>(bytes.size()), lines);
  std::vector<Line> result;
  for (BMFontLine* l : lines) {
    Line line{l->tag.c_str(), {}};
    for (auto it = l->values.getIterator(); !it.atEnd(); it++) line.values[it->getKey().c_str()] = it->getValue().c_str();
    if (!line.tag.empty() || !line.values.empty()) result.push_back(line);
    delete l;
  }
  return result;
}

}  // namespace

// In the case with a lone tag, the scanner is still inside the tag at the line feed and stops at
// the blank before id, so the tag holds both words. In file=ab"c d", the characters ab read before
// the quote are discarded.
TEST(BMFontReader, SplitsLinesIntoTagAndPairs) {
  const struct {
    const char* text;
    std::vector<Line> expected;
  } cases[] = {
      {"char id=65 x=3", {{"char", {{"id", "65"}, {"x", "3"}}}}},
      // CR LF reads like LF.
      {"common lineHeight=10\r\nchar id=1\r\n", {{"common", {{"lineHeight", "10"}}}, {"char", {{"id", "1"}}}}},
      // Quoted values keep their blanks and lose their quotes; two quotes give an empty value.
      {"info face=\"Roboto Medium\" charset=\"\" size=3", {{"info", {{"face", "Roboto Medium"}, {"charset", ""}, {"size", "3"}}}}},
      // A quote inside a plain value starts a quoted value there.
      {"page file=ab\"c d\" id=0", {{"page", {{"file", "c d"}, {"id", "0"}}}}},
      // A repeated key keeps the later value; blank lines give no line.
      {"\n\n  char id=1 id=2\n\n", {{"char", {{"id", "2"}}}}},
      // A key after a line feed right after "=" starts the next line.
      {"char id=\nkerning first=1", {{"char", {{"id", ""}}}, {"kerning", {{"first", "1"}}}}},
      // A tag ends only at a blank: a tag-only line runs into the next.
      {"chars\nchar id=5", {{"chars\nchar", {{"id", "5"}}}}},
      // An unfinished key at the end is dropped.
      {"char id=5 width", {{"char", {{"id", "5"}}}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(scan(c.text), c.expected) << c.text;
}

// Reading stops at the first character that does not fit, so 12px gives 12. The unsigned parser
// takes no sign and turns both -32 and +7 into 0. Values out of range stick to the nearest limit:
// 4294967295 fits u32 but becomes 2147483647 as s32.
TEST(BMFontReader, ParsesNumbersWithSaturation) {
  const struct {
    const char* text;
    u32 asUnsigned;
    s32 asSigned;
  } cases[] = {
      {"32", 32, 32},
      {"-32", 0, -32},
      {"+7", 0, 7},
      {"12px", 12, 12},
      {"", 0, 0},
      {"x1", 0, 0},
      {"-", 0, 0},
      {"4294967295", 4294967295u, 2147483647},
      {"99999999999999999999", 4294967295u, 2147483647},
      {"-2147483648", 0, -2147483647 - 1},
      {"-99999999999999999999", 0, -2147483647 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseBMFontUnsigned(c.text), c.asUnsigned) << c.text;
    EXPECT_EQ(parseBMFontSigned(c.text), c.asSigned) << c.text;
  }
}

// The name must end in .fnt, dot included, in whatever letter case: main.fnt.png and dir.fnt/main
// merely contain it.
TEST(BMFontReader, AcceptsOnlyFntExtension) {
  const struct {
    const char* name;
    bool accepted;
  } cases[] = {{"main.fnt", true}, {"/a/b/MAIN.FnT", true}, {".fnt", true},     {"fnt", false},
               {"main.fnt.png", false}, {"main.fn", false}, {"dir.fnt/main", false}, {"", false}};
  SIrrlichtCreationParameters p;
  p.DriverType = video::EDT_NULL;
  p.LoggingLevel = ELL_NONE;
  IrrlichtDevice* device = createDeviceEx(p);
  FlexibleFontManager* manager = new FlexibleFontManager(device);
  BMFontLoader loader(manager);
  for (const auto& c : cases) EXPECT_EQ(loader.isALoadableFileExtension(c.name), c.accepted) << c.name;
  manager->drop();
  device->drop();
}

// The four values are left, top, right and bottom as fractions of the page. The glyph covers x 16
// to 24 of 256 and y 32 to 48 of 128, giving 0.0625, 0.25, 0.09375 and 0.375. The inset moves only
// left and top, by one pixel, to 17/256 and 33/128.
TEST(BMFontReader, TextureCoordinatesFromPixelRectangles) {
  SizedTexture page(256, 128);
  IFontLoader::Font font;
  IFontLoader::FontCharacter glyph;
  glyph.x = 16;
  glyph.y = 32;
  glyph.width = 8;
  glyph.height = 16;
  font.chars.set('A', glyph);

  // No page image: the coordinates stay 0.
  convertFontCoords2TexCoords(font, false);
  EXPECT_EQ(font.chars.find('A')->getValue().texCoords[2], 0.0f);

  // The font now points at a stack object; the pointer is cleared at the end so that the font's
  // destruction cannot touch it.
  font.texture = &page;
  const struct {
    bool inset;
    f32 expected[4];
  } cases[] = {{false, {0.0625f, 0.25f, 0.09375f, 0.375f}}, {true, {17.0f / 256, 33.0f / 128, 0.09375f, 0.375f}}};
  for (const auto& c : cases) {
    convertFontCoords2TexCoords(font, c.inset);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(font.chars.find('A')->getValue().texCoords[i], c.expected[i]) << c.inset << i;
  }
  font.texture = nullptr;
}

class BMFontLoaderFile : public NullDeviceFontTest {
 protected:
  // Loads a font from bytes written to the temporary folder; the test drops the font.
  FlexibleFont* load(const std::string& name, const std::string& bytes) {
    const std::string path = tmp.write(name, bytes);
    io::IReadFile* file = device->getFileSystem()->createAndOpenFile(path.c_str());
    EXPECT_NE(file, nullptr);
    FlexibleFont* font = loader->loadFont(file);
    // The caller owns the reference from createAndOpenFile, so it is given back once loadFont has
    // returned.
    file->drop();
    fonts.push_back(font);
    return font;
  }
};

// Lines that must leave no trace are mixed in: the tag other repeats size and lineHeight, one char
// has no id and one kerning has no second. Repeated entries replace earlier ones: glyph 65 ends
// with x=10, and the pair 86, 65 with 3 instead of -1. Two glyphs and three pairs remain.
TEST_F(BMFontLoaderFile, FillsTheDescriptionFromTheFive) {
  FlexibleFont* font = load("fonts/small.fnt",
                            "info face=\"Small Font\" size=-32 bold=0\r\n"
                            "common lineHeight=57 base=45 scaleW=256 scaleH=128 pages=1 packed=0\r\n"
                            "chars count=3\r\n"
                            "char id=65 x=1 y=2 width=3 height=4 xoffset=-5 yoffset=6 xadvance=7 page=0 chnl=15\r\n"
                            "char id=66 x=9 y=9 width=9 height=9 xoffset=9 yoffset=9 xadvance=9 page=1 chnl=15\r\n"
                            "char id=65 x=10 y=20 width=30 height=40 xoffset=-50 yoffset=60 xadvance=70\r\n"
                            "kernings count=2\r\n"
                            "kerning first=65 second=86 amount=-2\r\n"
                            "kerning first=86 second=65 amount=-1\r\n"
                            "kerning first=86 second=65 amount=3\r\n"
                            "other size=99 lineHeight=1\r\n"
                            "char x=1 y=1\r\n"
                            "kerning first=66 amount=5\r\n"
                            "kerning first=66 second=65 amount=-17");  // no final line feed
  const IFontLoader::Font& d = font->getFontDefintion();
  EXPECT_EQ(d.size, 0u);
  EXPECT_EQ(d.lineHeight, 57u);
  EXPECT_EQ(d.base, 45u);
  EXPECT_EQ(d.texture, nullptr);
  // A wrong count ends the test here, before the results of find(), null for a missing key, are
  // dereferenced.
  ASSERT_EQ(d.chars.size(), 2u);
  const IFontLoader::FontCharacter& a = d.chars.find(65)->getValue();
  EXPECT_EQ(a.x, 10u);
  EXPECT_EQ(a.y, 20u);
  EXPECT_EQ(a.width, 30u);
  EXPECT_EQ(a.height, 40u);
  EXPECT_EQ(a.xoffset, -50);
  EXPECT_EQ(a.yoffset, 60);
  EXPECT_EQ(a.xadvance, 70u);
  EXPECT_EQ(a.texCoords[0], 0.0f);
  EXPECT_EQ(d.chars.find(66)->getValue().xadvance, 9u);  // page 1 reads like page 0
  ASSERT_EQ(d.kernings.size(), 3u);
  EXPECT_EQ(d.kernings.find(kerningKey(65, 86))->getValue(), -2);
  EXPECT_EQ(d.kernings.find(kerningKey(86, 65))->getValue(), 3);
  EXPECT_EQ(d.kernings.find(kerningKey(66, 65))->getValue(), -17);  // the unterminated last line
}

// The last accepted code is 1114111, or 0x10FFFF. A refused entry does not end the load, so the
// last kerning line still counts. One code out of range is enough to refuse a pair.
TEST_F(BMFontLoaderFile, RefusesCodesBeyondUnicode) {
  FlexibleFont* font = load("codes.fnt",
                            "char id=1114111 xadvance=1\n"
                            "char id=1114112 xadvance=2\n"
                            "char id=4294967295 xadvance=3\n"
                            "kerning first=65 second=1 amount=1\n"
                            "kerning first=65 second=2147483648 amount=2\n"
                            "kerning first=1114112 second=65 amount=3\n"
                            "kerning first=65 second=1114111 amount=4\n");
  const IFontLoader::Font& d = font->getFontDefintion();
  ASSERT_EQ(d.chars.size(), 1u);
  EXPECT_EQ(d.chars.find(0x10FFFF)->getValue().xadvance, 1u);
  ASSERT_EQ(d.kernings.size(), 2u);
  EXPECT_EQ(d.kernings.find(kerningKey(65, 1))->getValue(), 1);
  EXPECT_EQ(d.kernings.find(kerningKey(65, 0x10FFFF))->getValue(), 4);
}

// Every pair is its own entry, whatever its codes: a zero code does not stand for all pairs with the
// same first character, and the first character of a text follows no other.
TEST_F(BMFontLoaderFile, KernsOnlyTheDeclaredPairs) {
  FlexibleFont* font = load("pairs.fnt",
                            "char id=32 xadvance=10\n"
                            "char id=65 xadvance=10\n"
                            "char id=66 xadvance=10\n"
                            "char id=87 xadvance=20\n"
                            "kerning first=65 second=87 amount=-3\n"
                            "kerning first=65 second=0 amount=-50\n"
                            "kerning first=1 second=65 amount=-7\n");
  const IFontLoader::Font& d = font->getFontDefintion();
  ASSERT_EQ(d.kernings.size(), 3u);
  EXPECT_EQ(d.kernings.find(kerningKey(65, 87))->getValue(), -3);
  EXPECT_EQ(d.kernings.find(kerningKey(65, 0))->getValue(), -50);
  // The first argument is the later letter and the second the one before it, so W after A finds
  // the pair 65, 87.
  EXPECT_EQ(font->getKerningWidth(L"W", L"A"), -3);
  EXPECT_EQ(font->getKerningWidth(L"B", L"A"), 0);
  // A width is the advances plus the kerning between neighbours: AW is 10 + 20 - 3 = 27. A stays
  // 10 despite the pair 1, 65, and AB stays 20 despite the pair 65, 0.
  const struct {
    const wchar_t* text;
    u32 width;
  } cases[] = {{L"AW", 27}, {L"AB", 20}, {L"A", 10}, {L"BA", 20}};
  for (const auto& c : cases) EXPECT_EQ(font->getDimension(c.text).Width, c.width) << core::stringc(c.text).c_str();
}

// A file without bytes still loads, as a font object with no entries and zero metrics.
TEST_F(BMFontLoaderFile, EmptyFileGivesEmptyFont) {
  FlexibleFont* font = load("empty.fnt", "");
  const IFontLoader::Font& d = font->getFontDefintion();
  EXPECT_EQ(d.chars.size(), 0u);
  EXPECT_EQ(d.kernings.size(), 0u);
  EXPECT_EQ(d.texture, nullptr);
  EXPECT_EQ(d.lineHeight, 0u);
}

// The page name is resolved against the font file's folder. Two lines share id 0: the first names
// a file that is not there, and the second must still supply the texture.
TEST_F(BMFontLoaderFile, LoadsThePageBesideTheFontFile) {
  // A real image, so the NULL driver's texture cache takes it.
  const std::string png = TempDir::read(sourceDir() + "/media/sdff/Roboto-Medium.png");
  ASSERT_FALSE(png.empty());
  tmp.write("media/fonts/font_0.png", png);
  FlexibleFont* font = load("media/fonts/main.fnt",
                            "page id=0 file=\"missing.png\"\n"
                            "page id=0 file=\"font_0.png\"\n"
                            "page file=\"ignored-without-id.png\"\n"
                            "char id=65 x=16 y=32 width=8 height=16\n");
  const std::string expected = tmp.file("media/fonts/font_0.png");
  ASSERT_NE(font->getFontDefintion().texture, nullptr);
  EXPECT_EQ(std::string(font->getFontDefintion().texture->getName().getPath().c_str()), expected);
  bool logged = false;
  for (const std::string& line : log.lines) logged |= line == "Loading tex for font: " + expected;
  EXPECT_TRUE(logged);
}
