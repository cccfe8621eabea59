#ifndef VANTREL_REPLACESTRING_H
#define VANTREL_REPLACESTRING_H

#include <string>

// A copy of text with every occurrence of search replaced, found left to right without overlap;
// replaced text is not searched again. An empty search changes nothing.
std::string replaceString(const std::string& text, const std::string& search, const std::string& replacement);

#endif
