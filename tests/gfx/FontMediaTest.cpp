// The fonts delivered in media/sdff/: every font the font list names is that face and loads with the
// characters the program's texts use.

#include "FontTestSupport.h"
#include "IniFile.h"

#include <ITexture.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace irr;

namespace {

std::vector<u32> requiredCharacters() {
  std::vector<u32> codes;
  for (u32 c = 0x20; c <= 0x7e; ++c) codes.push_back(c);
  for (u32 c = 0xa0; c <= 0x17f; ++c) codes.push_back(c);  // Latin-1 and Latin Extended-A
  for (u32 c : {0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2196u, 0x2197u, 0x2198u, 0x2199u, 0x21bbu, 0x25b2u, 0x25bcu,
                0x2212u, 0x2248u, 0x2264u, 0x2265u, 0x2026u, 0x20acu})
    codes.push_back(c);  // arrows, triangles, maths; degree and plus-minus are Latin-1
  return codes;
}

// The face a BMFont text file names on its first line ("info face=\"...\" ...").
std::string faceOf(const std::string& fntPath) {
  std::ifstream in(fntPath);
  std::string line;
  std::getline(in, line);
  const std::string key = "face=\"";
  const std::size_t start = line.find(key);
  if (start == std::string::npos) return {};
  const std::size_t end = line.find('"', start + key.size());
  return end == std::string::npos ? std::string() : line.substr(start + key.size(), end - start - key.size());
}

}  // namespace

using FontMedia = NullDeviceFontTest;

TEST_F(FontMedia, ListedFontsLoadWithTheirCharacters) {
  const std::string folder = sourceDir() + "/media/sdff/";
  const IniFile list(folder + "fonts.ini");
  for (const char* name : {"Heebo Medium", "Roboto"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(list.isAvailable(name, "File"));
    EXPECT_EQ(faceOf(folder + list.get(name, "File")), name);  // no other face in its place
    EXPECT_FLOAT_EQ(std::strtof(list.get(name, "Regular").c_str(), nullptr), 0.5f);
    FlexibleFont* font = manager->getFont((folder + list.get(name, "File")).c_str());
    ASSERT_NE(font, nullptr);
    const IFontLoader::Font& d = font->getFontDefintion();
    EXPECT_NE(d.texture, nullptr);
    EXPECT_GE(d.lineHeight, d.base);
    EXPECT_GT(d.kernings.size(), 0u);
    for (u32 code : requiredCharacters()) EXPECT_NE(d.chars.find(code), nullptr) << std::hex << code;
    const IFontLoader::FontCharacter& hyphen = d.chars.find('-')->getValue();
    EXPECT_GT(hyphen.width, 0u);
    EXPECT_GT(hyphen.xadvance, 0u);
  }
}
