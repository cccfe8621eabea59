#ifndef VANTREL_HYPERTEXTPARSER_H
#define VANTREL_HYPERTEXTPARSER_H

#include "HelpElement.h"

#include <memory>
#include <string>
#include <string_view>

// The help pages' hypertext: backslash commands \T text, \H heading, \S style, \F figure, \L link,
// \R rows and \C columns, each ended by backslash-n. Lines starting with '#' are comments; outside
// double quotes spaces, tabs and line breaks are dropped, so texts with spaces are quoted.

// The page without comments, unescaped quotes and the layout whitespace outside quotes.
std::string cleanHypertext(std::string_view raw);

// The string without a leading and without a trailing double quote; a lone quote stays.
std::string stripQuotationMarks(std::string text);

// The first command of the page and everything inside it; null when the page yields none (empty,
// stray bytes before the first command, an unknown command, a missing terminator or separator, an
// end before the root's terminator, or nesting deeper than a page needs). Bytes after the root's
// terminator are ignored. Any error inside the root empties the whole page.
std::unique_ptr<HelpElement> parseHypertext(std::string_view raw);

#endif
