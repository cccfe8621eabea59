#ifndef VANTREL_SKINEXTENSIONID_H
#define VANTREL_SKINEXTENSIONID_H

#include <irrTypes.h>

// The element ids that choose a look from the program's skin: elements of the aggregate layout fetch
// the extension filed under aggregatableSkinExtensionName and their own id. A container's id must name
// a pane (every id here but HIGHLIGHT and the scroll bars), a scroll bar's id one of the scroll bars.
// "Sunken pane" is the mode's sunken-pane image, or the engine's sunken pane in Modern Dark, which has
// no image.
namespace skinExtension {

enum Id : irr::u32 {
  // Highlights only; no pane to draw.
  HIGHLIGHT = 0,
  // White thumb on a light grey track, both plain rectangles.
  FLAT_SCROLL_BAR = 1,
  // The sunken pane, highlighted when active.
  SUNKEN_PANE_WITH_HIGHLIGHT = 2,
  SUNKEN_PANE = 3,
  // Draws nothing at all.
  NO_PANE = 4,
  // No pane, highlighted when active.
  HIGHLIGHT_WITHOUT_PANE = 5,
  // List rows filled with the mode's light or dark row colour, highlighted when active.
  LIGHT_LIST_ITEM = 6,
  DARK_LIST_ITEM = 7,
  // A thin outline in place of a pane.
  OUTLINE = 8,
  // The same background image in every mode.
  BACKGROUND_PANE = 9,
  // Image scroll bar tinted with the mode's colours.
  MODE_SCROLL_BAR = 10,
  // Image scroll bar, untinted.
  WHITE_SCROLL_BAR = 11,
  // Filled black.
  BLACK_PANE = 12,
};

// One past the largest id the skin registers.
constexpr irr::u32 COUNT = 13;

}  // namespace skinExtension

#endif
