#ifndef VANTREL_INIDAMAGE_H
#define VANTREL_INIDAMAGE_H

#include <string>

// Why ini text cannot be read whole, or an empty text when it can. Text is whole when every byte
// is UTF-8 and none is zero, every line is blank, a comment, a section header closed on its own
// line or a pair with "=", and the last line has its line end. The reader would drop or run
// together the pairs of any other text without a word (a line without "=" joins the next one's
// key, an unclosed header swallows the lines after it), so such text is damaged, not settings.
std::string findIniDamage(const std::string& text);

#endif
