#ifndef VANTREL_TEST_TEXTLAYOUTCHECK_H
#define VANTREL_TEST_TEXTLAYOUTCHECK_H

// The texts of a screen laid out as the engine's elements draw them (static texts with their
// wrapping and alignment, check boxes beside their box, buttons centred, the layout model's mesh
// texts where they draw themselves), measured with the font
// each element draws with, and checked for what a pilot would see as a fault: a text that needs
// more room than its element leaves it (cut at an edge, by the element or by a parent) and two
// texts drawn over each other. Works on the NULL driver: nothing is drawn.

#include <IGUIElement.h>
#include <IGUIEnvironment.h>
#include <rect.h>

#include <string>
#include <vector>

struct PlacedText {
  std::wstring text;
  // Where the element may draw the text: its text area within its clipping rectangle.
  irr::core::rect<irr::s32> room;
  // Where the text's lines go, by the element's alignment; may reach beyond the room.
  irr::core::rect<irr::s32> ink;
};

// The visible texts under the root (the root included), of the environment that made them.
std::vector<PlacedText> placedTexts(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* root);

// One line per fault ("cut" or "overlap", with the texts and the pixels); empty when the layout
// is sound. Ink may pass its room by the slack a font's line leaves above and below its letters.
std::vector<std::string> textLayoutFaults(const std::vector<PlacedText>& texts);

// The faults of the tree under the root, one per line; empty when there are none.
std::string textLayoutReport(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* root);

#endif
