#ifndef VANTREL_JSONWRITER_H
#define VANTREL_JSONWRITER_H

#include <string>
#include <string_view>

class IRPCValue;

// Compact JSON text of a value tree: no whitespace, no line breaks. escapeControlCharacters writes
// the bytes 0 to 31 inside strings as \u00XX; precision is the number of significant digits of
// doubles, 0 meaning 6.
std::string convertRPCValueToJSONString(const IRPCValue& value, bool escapeControlCharacters,
                                        unsigned char precision = 0);

// The string between double quotes, with quote and backslash escaped and, when asked, the control
// bytes. Every other byte, UTF-8 or not, is copied unchanged.
std::string escapeAndQuoteJSONString(std::string_view text, bool escapeControlCharacters);

#endif
