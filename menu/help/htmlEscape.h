#ifndef VANTREL_HTMLESCAPE_H
#define VANTREL_HTMLESCAPE_H

#include <string>

// The text with the characters that could end an attribute or start markup written as character
// references: quotation mark, ampersand and both angle brackets.
std::string htmlEscape(const std::string& text);

#endif
