#ifndef VANTREL_TEST_FIXEDWIDTHFONT_H
#define VANTREL_TEST_FIXEDWIDTHFONT_H

#include <IGUIFont.h>

#include <algorithm>
#include <string>

// Every character, blank included, is the same number of pixels wide (the hyphen too, unless given
// a width of its own); a line feed starts a new line of the given height.
class FixedWidthFont : public irr::gui::IGUIFont {
 public:
  explicit FixedWidthFont(irr::u32 characterWidth = 10, irr::u32 lineHeight = 10, int hyphenWidth = -1)
      : width(characterWidth), height(lineHeight), hyphen(hyphenWidth < 0 ? characterWidth : hyphenWidth) {}

  void draw(const irr::core::stringw& text, const irr::core::rect<irr::s32>& position, irr::video::SColor color,
            bool hcenter = false, bool vcenter = false, const irr::core::rect<irr::s32>* clip = nullptr) override {}
  irr::core::dimension2d<irr::u32> getDimension(const wchar_t* text) const override {
    irr::u32 widest = 0, line = 0, lines = 1;
    for (const wchar_t* c = text; *c; ++c) {
      if (*c == L'\n') {
        ++lines;
        line = 0;
        continue;
      }
      line += *c == L'-' ? hyphen : width;
      widest = std::max(widest, line);
    }
    return {widest, lines * height};
  }
  irr::s32 getCharacterFromPos(const wchar_t* text, irr::s32 x) const override { return -1; }
  void setKerningWidth(irr::s32 kerning) override {}
  void setKerningHeight(irr::s32 kerning) override {}
  irr::s32 getKerningWidth(const wchar_t* thisLetter = nullptr, const wchar_t* previousLetter = nullptr) const override {
    return 0;
  }
  irr::s32 getKerningHeight() const override { return 0; }
  void setInvisibleCharacters(const wchar_t* s) override {}

 private:
  irr::u32 width;
  irr::u32 height;
  irr::u32 hyphen;
};

#endif
