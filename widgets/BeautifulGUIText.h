#ifndef VANTREL_BEAUTIFULGUITEXT_H
#define VANTREL_BEAUTIFULGUITEXT_H

#include <IGUIElement.h>
#include <SColor.h>

// A line of text. A text made without a colour of its own follows the skin's standard text
// colour (EGDC_BUTTON_TEXT) whenever the skin changes it.
class BeautifulGUIText : public irr::gui::IGUIElement {
 public:
  // color: null for the skin's standard text colour.
  BeautifulGUIText(const wchar_t* text, irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* parent,
                   irr::s32 id, const irr::core::rect<irr::s32>& rectangle, const irr::video::SColor* color);
  ~BeautifulGUIText() override;

  void setColor(irr::video::SColor newColor);
  irr::video::SColor getColor() const;

  void draw() override;

 private:
  irr::video::SColor color;
  bool followsStandardColor;
};

// Gives every text that follows the standard colour the new colour.
void setAllBeautifulTextStandardColor(irr::video::SColor color);

#endif
