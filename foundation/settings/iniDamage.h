#ifndef VANTREL_INIDAMAGE_H
#define VANTREL_INIDAMAGE_H

#include <cstddef>
#include <string>

// Where and why ini text cannot be read whole. Text is whole when every byte is UTF-8 and none is
// zero, every line is blank, a comment, a section header closed on its own line or a pair with
// "=", and the last line has its line end. The reader would drop or run together the pairs of any
// other text without a word (a line without "=" joins the next one's key, an unclosed header
// swallows the lines after it), so such text is damaged, not settings.
struct IniDamage {
  // Why, naming the first damaged line ("line 3 is cut short (no line end)"); empty when whole.
  std::string description;
  // The bytes of the whole lines before the first damaged one (all of a whole text).
  size_t wholeLength = 0;

  bool found() const { return !description.empty(); }
};

IniDamage findIniDamage(const std::string& text);

#endif
