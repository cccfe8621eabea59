#ifndef VANTREL_TEXTWRAPPING_H
#define VANTREL_TEXTWRAPPING_H

// The engine's fonts break lines only at line feeds; texts that must fit a width are broken here
// beforehand. Widths are those the font's getDimension reports.

#include <string>

namespace irr {
namespace gui {
class IGUIElement;
class IGUIFont;
}  // namespace gui
}  // namespace irr

// Inserts line feeds so that each line fits maxWidth: at the last blank or tab of the line (which
// is dropped), else by cutting the word before its last two characters (with "-" when hyphenate is
// set). Lines of one or two characters are never cut. Existing line feeds stay.
std::wstring makeWordWrappedText(const std::wstring& text, unsigned maxWidth, irr::gui::IGUIFont* font,
                                 bool hyphenate, bool trimTrailingLineFeeds);

// Wraps the element's text to its width less margin (a fraction of the width) on each side.
void breakGUIElementText(irr::gui::IGUIElement* element, irr::gui::IGUIFont* font, float margin, bool hyphenate,
                         bool trimTrailingLineFeeds);

// As many "-" as fit into the text's width, for drawing under the text.
std::wstring calculateUnderlineDashes(irr::gui::IGUIFont* font, const std::wstring& text);

#endif
