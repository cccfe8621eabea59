/*
 * Cuts a terminal's text down to its newest part in the caller's own string, then builds a second
 * string from it with the lines in reverse order.
 */
#include "terminalScrollback.h"

#include <utility>
#include <vector>

std::wstring arrangeTerminalText(std::wstring& text) {
  if (text.size() > terminalscrollback::MAX_CHARACTERS)
    text.erase(0, text.size() - terminalscrollback::MAX_CHARACTERS);
  // Segments as [start, end), newest first; a line feed at the very start opens none.
  std::vector<std::pair<size_t, size_t>> segments;
  size_t end = text.size();
  // Walks back from the end, so "a\nb" gives the segments [2, 3) and [0, 2) and is shown as
  // "ba\n".
  for (size_t i = text.size(); i-- > 1;) {
    if (text[i] != L'\n') continue;
    segments.emplace_back(i + 1, end);
    end = i + 1;
    if (segments.size() == terminalscrollback::MAX_SEGMENTS) break;
  }
  if (segments.size() < terminalscrollback::MAX_SEGMENTS) {
    segments.emplace_back(0, end);
  } else {
    text.erase(0, end);
    const size_t dropped = end;
    for (auto& segment : segments) {
      segment.first -= dropped;
      segment.second -= dropped;
    }
  }
  std::wstring shown;
  shown.reserve(text.size());
  for (const auto& [start, stop] : segments) shown.append(text, start, stop - start);
  return shown;
}
