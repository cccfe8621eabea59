#ifndef VANTREL_AMLESCAPE_H
#define VANTREL_AMLESCAPE_H

#include <string>

// Pages built at run time carry text from outside (chart data, custom elements, weather reports).
// Markup has no character references, so such text would otherwise open tags, call functions with
// "execute" or reach files through "img" and links. Every producer passes outside text through
// these two functions and only writes its own tags around the result.

// Text content: exactly the given characters, shown as text whatever they are (character data
// sections, with every "]" between them). Line feeds and carriage returns are dropped, as the page
// reader drops them from ordinary text.
std::string amlText(const std::string& text);

// The value of an attribute, to be written between double quotes: quotes, angle brackets and
// control characters, which could end the value or start markup, are left out.
std::string amlAttribute(const std::string& value);

#endif
