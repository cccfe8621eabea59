/*
 * Works out a message box's layout in one pass, with no state beyond the returned struct. The
 * order matters: the margin limits the text width, the measured text sets the button width, the
 * wrapped captions set the button height, and what is left of the screen height decides whether
 * the text scrolls. The rectangles come last, from those finished lengths.
 */
#include "MessageBoxGeometry.h"

#include "ScreenSizes.h"
#include "textWrapping.h"

#include <IGUIFont.h>

#include <algorithm>

using namespace irr;

namespace {

// The margin and the scroll bar's width as fractions of √(W × H).
constexpr double marginFactor = 0.02;
constexpr double scrollBarFactor = 0.03;

// A negative width is raised to 0 first, since the cast to unsigned would turn it into a huge one
// and the text would not be wrapped.
std::wstring wrap(const std::wstring& text, s32 width, gui::IGUIFont* font) {
  return makeWordWrappedText(text, static_cast<unsigned>(std::max(width, 0)), font, true, true);
}

core::dimension2du measure(gui::IGUIFont* font, const std::wstring& text) { return font->getDimension(text.c_str()); }

// Width of a button whose caption, at 9/10 of it, fits on one line.
s32 captionWidth(gui::IGUIFont* font, const wchar_t* positive, const wchar_t* negative) {
  // A null caption is measured as an empty one, so a box with a single button needs no special
  // case.
  const s32 widest = static_cast<s32>(std::max(measure(font, positive ? positive : L"").Width,
                                               measure(font, negative ? negative : L"").Width));
  // Adding 8 rounds the division up. A caption 50 wide gives 508 / 9 = 56, and 56 * 9 / 10 is 50
  // again; rounded down, 55 would leave 49 and break the caption.
  return (widest * 10 + 8) / 9;
}

}  // namespace

MessageBoxGeometry MessageBoxGeometry::compute(const core::dimension2du& screen, float widthRatio, float heightRatio,
                                               s32 textDistance, gui::IGUIFont* font, const std::wstring& text,
                                               const wchar_t* positive, const wchar_t* negative) {
  MessageBoxGeometry g;
  const s32 w = static_cast<s32>(screen.Width), h = static_cast<s32>(screen.Height);
  const ScreenSizes touch = ScreenSizes::of(screen.Width, screen.Height);
  g.minimumButtonHeight = touch.buttonHeight;
  // Never less than textDistance, because the text area starts at m - textDistance and must not
  // begin left of the window.
  g.margin = std::max(static_cast<s32>(touch.unit * marginFactor + 0.5), textDistance);
  const s32 m = g.margin;

  // On a screen 800 wide with ratio 0.75 and margin 14 this is 600 - 28 = 572.
  g.maximumTextWidth = static_cast<s32>(w * widthRatio + 0.5f) - 2 * m;
  g.text = wrap(text, g.maximumTextWidth, font);
  const core::dimension2du textSize = measure(font, g.text);
  g.textWidth = std::max(0, std::min(static_cast<s32>(textSize.Width), g.maximumTextWidth));

  // Two buttons and the margin between them fill the text's width: text 300 and margin 14 give 143
  // each.
  g.buttonWidth = std::min(w / 3, (g.textWidth - m) / 2);
  // A text too short for its buttons (no width left, or a caption that would be broken) widens the
  // box to buttons of a touch size that keep their captions whole; any other box keeps its measure.
  const s32 caption = positive ? std::min(w / 3, captionWidth(font, positive, negative)) : 0;
  if (positive && (g.buttonWidth <= 0 || g.buttonWidth < caption)) {
    // The minimum height also serves as the least width. With margin 14, text 60 wide leaves 23
    // per button; if the caption needs 56 and the minimum is 40, the buttons become 56 and the
    // text width 2 * 56 + 14 = 126.
    g.buttonWidth = std::min(w / 3, std::max(g.minimumButtonHeight, caption));
    g.textWidth = std::max(g.textWidth, 2 * g.buttonWidth + m);
  }

  g.positiveCaption = wrap(positive ? positive : L"", g.buttonWidth * 9 / 10, font);
  g.negativeCaption = wrap(negative ? negative : L"", g.buttonWidth * 9 / 10, font);
  const s32 captionHeight = static_cast<s32>(
      std::max(measure(font, g.positiveCaption).Height, measure(font, g.negativeCaption).Height));
  g.buttonHeight = std::max(captionHeight * 10 / 9, g.minimumButtonHeight);

  // The three margins lie above the text, between text and buttons, and below the buttons. The
  // result can be negative on a low screen; the text height is then 0 and no scroll bar is made.
  const s32 room = static_cast<s32>(h * heightRatio + 0.5f) - 3 * m - g.buttonHeight;
  g.textHeight = std::max(0, std::min(static_cast<s32>(textSize.Height), room));
  g.fullTextHeight = g.textHeight;
  if (static_cast<s32>(textSize.Height) > room && room > 0) {
    // The whole text is read by scrolling it beside a bar.
    g.scrollBarWidth = std::max(static_cast<s32>(touch.unit * scrollBarFactor + 0.5), 2 * textDistance);
    // The bar takes its width from inside the text area, so the text is wrapped again, narrower,
    // and its full height measured anew. textHeight stays at the room found above.
    g.text = wrap(text, g.textWidth - g.scrollBarWidth - textDistance, font);
    g.fullTextHeight = static_cast<s32>(measure(font, g.text).Height);
  }

  const s32 ww = g.textWidth + 2 * m, wh = g.textHeight + 3 * m + g.buttonHeight;
  // Both halves are rounded down, so an odd size loses a pixel: 301 becomes 150 on either side of
  // the centre.
  g.window = core::rect<s32>(w / 2 - ww / 2, h / 2 - wh / 2, w / 2 + ww / 2, h / 2 + wh / 2);
  g.textArea = core::rect<s32>(m - textDistance, m, m + g.textWidth + textDistance, m + g.textHeight);
  if (g.scrollBarWidth > 0) {
    g.scrollBar = core::rect<s32>(g.textArea.LowerRightCorner.X - g.scrollBarWidth, g.textArea.UpperLeftCorner.Y,
                                  g.textArea.LowerRightCorner.X, g.textArea.LowerRightCorner.Y);
  }

  const s32 top = g.textHeight + 2 * m, bottom = top + g.buttonHeight;
  if (positive && negative) {
    // The negative button is flush with the text's left edge, the positive one with its right
    // edge.
    g.negativeButton = core::rect<s32>(m, top, m + g.buttonWidth, bottom);
    g.positiveButton = core::rect<s32>(m + g.textWidth - g.buttonWidth, top, m + g.textWidth, bottom);
  } else if (positive) {
    const s32 centre = g.textWidth / 2 + m;
    g.positiveButton = core::rect<s32>(centre - g.buttonWidth / 2, top, centre + g.buttonWidth / 2, bottom);
  }
  return g;
}
