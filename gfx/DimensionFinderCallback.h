#ifndef VANTREL_DIMENSIONFINDERCALLBACK_H
#define VANTREL_DIMENSIONFINDERCALLBACK_H

#include "ICharacterCallback.h"

#include <algorithm>

// Finds how far the glyphs of a text reach: the widest pen position after a glyph's advance, and the
// lowest line top, which every finished line moves down by the font's base.
class DimensionFinderCallback : public ICharacterCallback {
 public:
  explicit DimensionFinderCallback(const IFontLoader::Font& font) : font(font) {}

  void OnCharacter(const IFontLoader::FontCharacter& glyph, int index, int x, int y) override {
    // 64 bits: the metrics are 32-bit values from the font file.
    widestExtent = std::max(widestExtent, static_cast<irr::s64>(x) - glyph.xoffset + glyph.xadvance);
    lowestLineTop = std::max(lowestLineTop, static_cast<irr::s64>(y) - glyph.yoffset);
  }
  void OnLineFinished(int lineWidth) override { lowestLineTop += font.base; }

  irr::s64 getWidestExtent() const { return widestExtent; }
  irr::s64 getLowestLineTop() const { return lowestLineTop; }

 private:
  irr::s64 widestExtent = 0;
  irr::s64 lowestLineTop = 0;
  const IFontLoader::Font& font;
};

#endif
