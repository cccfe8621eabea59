#ifndef VANTREL_ICHARACTERCALLBACK_H
#define VANTREL_ICHARACTERCALLBACK_H

#include "IFontLoader.h"

// Receives the glyphs of a text as the layout walk places them.
class ICharacterCallback {
 public:
  // (x, y): the top-left corner of the glyph's rectangle in layout pixels; index: the character's
  // position in the text.
  virtual void OnCharacter(const IFontLoader::FontCharacter& glyph, int index, int x, int y) = 0;
  // At every line feed and at the end of the text, with the pen's x there.
  virtual void OnLineFinished(int lineWidth) {}
  virtual ~ICharacterCallback() = default;
};

#endif
