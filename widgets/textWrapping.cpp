/*
 * Wraps text by inserting line feeds, measuring with the font itself. makeWordWrappedText scans
 * once and copies each finished line to out, with lineStart marking the first character not yet
 * copied. breakGUIElementText derives the width limit from the element and writes the wrapped text
 * back, while calculateUnderlineDashes shares just the measuring.
 */
#include "textWrapping.h"

#include <IGUIElement.h>
#include <IGUIFont.h>

#include <limits>

using namespace irr;

namespace {

constexpr size_t none = std::wstring::npos;

unsigned widthOf(gui::IGUIFont* font, const std::wstring& text) { return font->getDimension(text.c_str()).Width; }

}  // namespace

std::wstring makeWordWrappedText(const std::wstring& text, unsigned maxWidth, gui::IGUIFont* font, bool hyphenate,
                                 bool trimTrailingLineFeeds) {
  std::wstring out;
  size_t lineStart = 0;
  size_t lastBlank = none;
  for (size_t j = 0; j < text.size(); ++j) {
    const wchar_t c = text[j];
    if (c == L'\n') {
      out.append(text, lineStart, j + 1 - lineStart);
      lineStart = j + 1;
      // A blank left from the finished line would lie before lineStart, and lastBlank - lineStart
      // would wrap around.
      lastBlank = none;
      continue;
    }
    if (c == L' ' || c == L'\t') lastBlank = j;
    if (widthOf(font, text.substr(lineStart, j + 1 - lineStart)) <= maxWidth) continue;
    if (lastBlank != none) {
      // The blank becomes the break; what follows it starts the next line.
      out.append(text, lineStart, lastBlank - lineStart).append(L"\n");
      lineStart = lastBlank + 1;
      lastBlank = none;
    } else if (lineStart + 1 < j) {
      // The last two characters move on, so the hyphen takes the room of the one that fitted.
      out.append(text, lineStart, j - 1 - lineStart).append(hyphenate ? L"-\n" : L"\n");
      // With characters 10 wide and maxWidth 40, "abcdef" overflows at "e": "abc-" goes out and
      // "de" starts the next line.
      lineStart = j - 1;
    } else {
      out.append(text, lineStart, j + 1 - lineStart);
      lineStart = j + 1;
    }
  }
  if (lineStart < text.size()) out.append(text, lineStart, none);
  if (trimTrailingLineFeeds) {
    const size_t last = out.find_last_not_of(L'\n');
    // Text of nothing but line feeds ends up empty.
    out.erase(last == none ? 0 : last + 1);
  }
  return out;
}

void breakGUIElementText(gui::IGUIElement* element, gui::IGUIFont* font, float margin, bool hyphenate,
                         bool trimTrailingLineFeeds) {
  const float width = static_cast<float>(element->getRelativePosition().getWidth());
  const float usable = width - 2.0f * margin * width;
  // A margin of half the width or more leaves no room at all.
  const unsigned maxWidth = usable > 0.0f ? static_cast<unsigned>(usable) : 0u;
  const wchar_t* current = element->getText();
  const std::wstring text = current ? current : L"";
  // Earlier breaks are kept as line feeds, so wrapping again after widening the element does not
  // rejoin lines.
  element->setText(makeWordWrappedText(text, maxWidth, font, hyphenate, trimTrailingLineFeeds).c_str());
}

std::wstring calculateUnderlineDashes(gui::IGUIFont* font, const std::wstring& text) {
  const unsigned dashWidth = widthOf(font, L"-");
  // Rounds down: text 95 wide over dashes 10 wide gives 9. A zero dash width counts as 1 to avoid
  // dividing by zero.
  const unsigned count = widthOf(font, text) / (dashWidth == 0 ? 1u : dashWidth);
  if (count > static_cast<unsigned>(std::numeric_limits<int>::max())) return std::wstring();
  return std::wstring(count, L'-');
}
