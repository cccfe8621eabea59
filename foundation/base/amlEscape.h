#ifndef VANTREL_AMLESCAPE_H
#define VANTREL_AMLESCAPE_H

#include <string>

// Pages built at run time carry text from outside (chart data, custom elements, weather reports).
// Markup has no character references, so such text would otherwise open tags, call functions with
// "execute" or reach files through "img" and links. Every producer passes outside text through
// this function and only writes its own tags around the result; no producer writes outside text
// into an attribute.

// Text content: exactly the given characters, shown as text whatever they are (character data
// sections, with every "]" between them). Line feeds and carriage returns are dropped, as the page
// reader drops them from ordinary text.
std::string amlText(const std::string& text);

#endif
