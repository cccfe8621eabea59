#ifndef VANTREL_IFONTLOADER_H
#define VANTREL_IFONTLOADER_H

// A loaded font description and the interface through which the font manager lets a loader read one.

#include <IReferenceCounted.h>
#include <irrMap.h>
#include <irrString.h>
#include <path.h>

namespace irr {
namespace io {
class IReadFile;
}
namespace video {
class ITexture;
}
}  // namespace irr

class FlexibleFont;

class IFontLoader : public irr::IReferenceCounted {
 public:
  // One glyph: where it lies in the page image and how it sits on the line.
  struct FontCharacter {
    irr::u32 x = 0;
    irr::u32 y = 0;
    irr::u32 width = 0;
    irr::u32 height = 0;
    irr::f32 texCoords[4] = {0, 0, 0, 0};  // left, top, right, bottom
    irr::s32 xoffset = 0;
    irr::s32 yoffset = 0;
    irr::u32 xadvance = 0;
  };

  // The description of one font. The engine's maps cannot be copied safely, so neither can this.
  struct Font {
    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    irr::u32 lineHeight = 0;
    irr::u32 base = 0;  // also the distance between consecutive lines of a layout
    irr::u32 size = 0;
    irr::core::map<irr::u32, FontCharacter> chars;
    // Key: kerningKey of the left and the right character's codes; value: pixels added before the
    // right one.
    irr::core::map<irr::u64, irr::s32> kernings;
    irr::video::ITexture* texture = nullptr;  // owned by the engine's texture cache
  };

  virtual bool isALoadableFileExtension(const irr::io::path& fileName) const = 0;
  // A new font (reference count 1, owned by the caller), or null. The file stays open.
  virtual FlexibleFont* loadFont(irr::io::IReadFile* file) = 0;
};

// The kernings key of a pair of character codes: a number, so that every pair has its own key (the
// engine's strings end at a zero code and compare codes by subtraction).
irr::u64 kerningKey(irr::u32 first, irr::u32 second);

#endif
