#ifndef VANTREL_NMEACHECKSUM_H
#define VANTREL_NMEACHECKSUM_H

#include <string>

// The NMEA 0183 checksum: the exclusive or of every character of the text except a "$" in the
// first place and a "*" in the last place; 0 for an empty text.
unsigned calculateNMEAChecksum(const std::string& text);
// The text followed by its checksum as two upper-case hexadecimal digits. The caller passes the
// sentence up to and including its "*" and adds the line end itself.
std::string appendNMEAChecksum(const std::string& text);

#endif
