#include "BeautifulGUIText.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>

#include <set>

using namespace irr;

namespace {
// Every live text that was made without a colour of its own.
std::set<BeautifulGUIText*> textWithStandardColor;

video::SColor standardColor(gui::IGUIEnvironment* environment) {
  gui::IGUISkin* skin = environment ? environment->getSkin() : nullptr;
  return skin ? skin->getColor(gui::EGDC_BUTTON_TEXT) : video::SColor(0xffffffff);
}
}  // namespace

void setAllBeautifulTextStandardColor(video::SColor color) {
  for (BeautifulGUIText* text : textWithStandardColor) text->setColor(color);
}

BeautifulGUIText::BeautifulGUIText(const wchar_t* text, gui::IGUIEnvironment* environment,
                                   gui::IGUIElement* parent, s32 id, const core::rect<s32>& rectangle,
                                   const video::SColor* ownColor)
    : gui::IGUIElement(gui::EGUIET_STATIC_TEXT, environment, parent, id, rectangle),
      color(ownColor ? *ownColor : standardColor(environment)),
      followsStandardColor(ownColor == nullptr) {
  Text = text ? text : L"";
  if (followsStandardColor) textWithStandardColor.insert(this);
}

BeautifulGUIText::~BeautifulGUIText() {
  if (followsStandardColor) textWithStandardColor.erase(this);
}

void BeautifulGUIText::setColor(video::SColor newColor) { color = newColor; }

video::SColor BeautifulGUIText::getColor() const { return color; }

void BeautifulGUIText::draw() {
  if (!IsVisible) return;
  gui::IGUISkin* skin = Environment->getSkin();
  gui::IGUIFont* font = skin ? skin->getFont() : nullptr;
  if (font) font->draw(Text, AbsoluteRect, color, false, true, &AbsoluteClippingRect);
  gui::IGUIElement::draw();
}
