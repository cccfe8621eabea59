#ifndef VANTREL_NMEACHECKSUM_H
#define VANTREL_NMEACHECKSUM_H

#include <string>

// The exclusive or of all bytes of the text except a "$" in the first and a "*" in the last place;
// 0 for an empty text. Writers pass the sentence from "$" to "*" and append it as two hex digits.
unsigned calculateNMEAChecksum(const std::string& text);
// The text followed by its checksum as two upper-case hexadecimal digits. The caller passes the
// sentence up to and including its "*" and adds the line end itself.
std::string appendNMEAChecksum(const std::string& text);

#endif
