#ifndef VANTREL_NMEACHECKSUM_H
#define VANTREL_NMEACHECKSUM_H

#include <string>

// The exclusive or of all bytes of the text except a "$" in the first and a "*" in the last place;
// 0 for an empty text. Writers pass the sentence from "$" to "*" and append it as two hex digits.
int calculateNMEAChecksum(const std::string& text);

#endif
