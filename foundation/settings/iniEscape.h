#ifndef VANTREL_INIESCAPE_H
#define VANTREL_INIESCAPE_H

#include <string>

// Backslash escapes of section names, keys and values in ini text: tab, line feed, carriage return,
// blank, '#', ';', backslash, '=', '[' and ']' are written as two-byte sequences.
std::string escapeIniStrings(const std::string& text);

// Resolves the escapes; a text holding any other backslash sequence (or ending in a lone backslash)
// is returned exactly as read, so hand-written values such as Windows paths survive.
std::string unescapeIniStrings(const std::string& text);

#endif
