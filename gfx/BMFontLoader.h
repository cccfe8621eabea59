#ifndef VANTREL_BMFONTLOADER_H
#define VANTREL_BMFONTLOADER_H

#include "IFontLoader.h"

#include <irrList.h>

namespace irr {
class IrrlichtDevice;
}

class FlexibleFontManager;
struct BMFontLine;

// Reads BMFont text files (".fnt") whose one page image holds a signed distance field in its alpha.
class BMFontLoader : public IFontLoader {
 public:
  explicit BMFontLoader(FlexibleFontManager* manager);

  // True when the text after the last "." is "fnt" in any letter case.
  bool isALoadableFileExtension(const irr::io::path& fileName) const override;
  // Always a font; an empty or unreadable file gives one without glyphs and without page image.
  FlexibleFont* loadFont(irr::io::IReadFile* file) override;

 private:
  void interpret(const BMFontLine& line, IFontLoader::Font& font, const irr::io::path& fontFile) const;
  void loadPage(const BMFontLine& line, IFontLoader::Font& font, const irr::io::path& fontFile) const;

  FlexibleFontManager* manager;
  irr::IrrlichtDevice* device;
};

// Splits the bytes of a BMFont text file into lines of tag and key/value pairs; the caller deletes them.
void readBMFontLines(const char* bytes, irr::u32 size, irr::core::list<BMFontLine*>& lines);

// Decimal digits from the start of the text, saturating; 0 when it does not start with a digit.
irr::u32 parseBMFontUnsigned(const irr::core::stringc& text);
// An optional sign, then digits as above; saturates at the limits of s32.
irr::s32 parseBMFontSigned(const irr::core::stringc& text);

// Fills every glyph's texture coordinates from its pixel rectangle and the page image's size; with
// inset, the left and top edges move one pixel inward. Without a page image (or one of size 0) the
// coordinates stay as they are.
void convertFontCoords2TexCoords(IFontLoader::Font& font, bool inset);

#endif
