#ifndef VANTREL_POINTMARKUP_H
#define VANTREL_POINTMARKUP_H

// Pieces of the details pages of the navaid, obstacle and point records. Texts from chart data or
// custom elements never reach a page as markup: each passes amlText.

#include <string>

// The page of a record with nothing to tell.
inline const std::string NO_DESCRIPTION_AML = "<text>No description available.</text>";

// A caption line ("Remarks:", "FSS:") with the caller's caption attributes, then the text as
// lines, one text element each: it breaks at every ";" followed by ten blanks, at every
// written-out "\n" (backslash, n) and at every line feed, searched in that order. An empty line
// stays an empty text element.
std::string amlCaptionedLines(const std::string& caption, const std::string& text,
                              const std::string& captionAttributes);

#endif
