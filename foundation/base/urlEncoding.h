#ifndef VANTREL_URLENCODING_H
#define VANTREL_URLENCODING_H

#include <string>

// The text as one component of a URL: letters, digits and "-._~" as they are, every other byte as
// %XX (upper-case hex), so that it can neither end the component nor start another.
std::string urlEncoded(const std::string& text);

#endif
