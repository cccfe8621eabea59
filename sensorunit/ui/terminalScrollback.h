#ifndef VANTREL_TERMINALSCROLLBACK_H
#define VANTREL_TERMINALSCROLLBACK_H

#include <cstddef>
#include <string>

namespace terminalscrollback {

constexpr size_t MAX_CHARACTERS = 16384;
constexpr size_t MAX_SEGMENTS = 1000;

}  // namespace terminalscrollback

// Bounds a terminal's text (its newest 16384 characters and 1000 lines) and returns it for display
// newest line first; each line keeps its own line feed, and an unterminated newest line stands in
// front of the line before it.
std::wstring arrangeTerminalText(std::wstring& text);

#endif
