#ifndef VANTREL_MESSAGEBOXGEOMETRY_H
#define VANTREL_MESSAGEBOXGEOMETRY_H

#include <dimension2d.h>
#include <rect.h>

#include <string>

namespace irr {
namespace gui {
class IGUIFont;
}
}  // namespace irr

// Where a message box puts its window, text and buttons, from the screen size and the text as the
// font measures it. Lengths grow from the touch size √(W × H): buttons are at least the recommended
// button height (ScreenSizes) high, margins 0.02 × √(W × H) (but at least the skin's text distance).
// Buttons share the text's width; only when that leaves them no width or too little for their
// unbroken captions do they become a touch size (or their captions) wide, up to a third of the
// screen, and the box widens to them. A text taller than the room the screen leaves is wrapped beside
// a scroll bar and shown through the text area, scrolled.
struct MessageBoxGeometry {
  // positive: null for no buttons at all; negative: null for a single, centred positive button.
  static MessageBoxGeometry compute(const irr::core::dimension2du& screen, float widthRatio, float heightRatio,
                                    irr::s32 textDistance, irr::gui::IGUIFont* font, const std::wstring& text,
                                    const wchar_t* positive, const wchar_t* negative);

  irr::s32 minimumButtonHeight = 0;
  irr::s32 margin = 0;
  irr::s32 maximumTextWidth = 0;
  irr::s32 textWidth = 0;
  // The height of the text area, and of the whole text (taller when it scrolls).
  irr::s32 textHeight = 0;
  irr::s32 fullTextHeight = 0;
  // 0 when the text fits.
  irr::s32 scrollBarWidth = 0;
  irr::s32 buttonWidth = 0;
  irr::s32 buttonHeight = 0;
  // Wrapped to their widths.
  std::wstring text;
  std::wstring positiveCaption;
  std::wstring negativeCaption;
  // The window on the screen; the others inside the window. A button that is not there is empty.
  irr::core::rect<irr::s32> window;
  irr::core::rect<irr::s32> textArea;
  irr::core::rect<irr::s32> positiveButton;
  irr::core::rect<irr::s32> negativeButton;
  // At the right of the text area, inside it; empty when the text fits.
  irr::core::rect<irr::s32> scrollBar;
};

#endif
