/*
 * Gives a button a fixed text colour by making its override font a wrapper that draws through
 * another font and ignores the colour it is handed. Measuring calls go on to the wrapped font, so
 * text keeps its size and place. No separate flag records the colour: setting it and asking about
 * it both look for the wrapper with a dynamic cast on the override font.
 */
#include "IrrCompat.h"

#include <IGUIButton.h>
#include <IGUIFont.h>

using namespace irr;

namespace irrcompat {

namespace {

// Draws with another font but always in its own colour. The button holds it as its override
// font, so the engine's reference counting ends it together with the button.
class ColouredTextFont : public gui::IGUIFont {
 public:
  ColouredTextFont(gui::IGUIFont* wrapped, video::SColor textColor) : font(wrapped), color(textColor) {
    // The wrapper holds its own reference, so the font outlives a button or skin that lets go of
    // it; the destructor gives it back.
    if (font) font->grab();
  }
  ~ColouredTextFont() override {
    if (font) font->drop();
  }

  gui::IGUIFont* wrapped() const { return font; }

  void draw(const core::stringw& text, const core::rect<s32>& position, video::SColor, bool hcenter, bool vcenter,
            const core::rect<s32>* clip) override {
    if (font) font->draw(text, position, color, hcenter, vcenter, clip);
  }
  core::dimension2d<u32> getDimension(const wchar_t* text) const override {
    return font ? font->getDimension(text) : core::dimension2d<u32>(0, 0);
  }
  s32 getCharacterFromPos(const wchar_t* text, s32 pixelX) const override {
    return font ? font->getCharacterFromPos(text, pixelX) : -1;
  }
  gui::EGUI_FONT_TYPE getType() const override { return font ? font->getType() : gui::EGFT_CUSTOM; }
  void setKerningWidth(s32 kerning) override {
    if (font) font->setKerningWidth(kerning);
  }
  void setKerningHeight(s32 kerning) override {
    if (font) font->setKerningHeight(kerning);
  }
  s32 getKerningWidth(const wchar_t* thisLetter, const wchar_t* previousLetter) const override {
    return font ? font->getKerningWidth(thisLetter, previousLetter) : 0;
  }
  s32 getKerningHeight() const override { return font ? font->getKerningHeight() : 0; }
  void setInvisibleCharacters(const wchar_t* s) override {
    if (font) font->setInvisibleCharacters(s);
  }

 private:
  gui::IGUIFont* font;
  video::SColor color;
};

}  // namespace

void setOverrideColor(gui::IGUIButton* button, video::SColor color) {
  if (!button) return;
  // A second colour replaces the first one around the same underlying font.
  auto* current = dynamic_cast<ColouredTextFont*>(button->getOverrideFont());
  // Wrapping the current wrapper again would keep the old colour: the inner draw ignores the
  // colour passed to it, so red around blue would still draw blue.
  gui::IGUIFont* base = current ? current->wrapped() : button->getActiveFont();
  auto* font = new ColouredTextFont(base, color);
  button->setOverrideFont(font);
  // The button took its own reference above; dropping the one from new leaves the button as the
  // wrapper's owner.
  font->drop();
}

bool isOverrideColorEnabled(const gui::IGUIButton* button) {
  return button && dynamic_cast<ColouredTextFont*>(button->getOverrideFont()) != nullptr;
}

}  // namespace irrcompat
