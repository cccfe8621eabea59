#ifndef VANTREL_SYNCPACKAGE_H
#define VANTREL_SYNCPACKAGE_H

#include <cstddef>
#include <string>

// The user-data package that carries aircraft profiles, flight plans, the logbook or the panel
// layout to a file or the online service: the text's length as 4 bytes little-endian, then the text
// as a zlib stream at level 9 made with sync flushes only (no final block, no checksum trailer).

// The package of the text.
std::string compressString(const std::string& text);
// The text of a package; the empty text for a package of 4 bytes or fewer and for one that does not
// inflate (which is also written to standard error).
std::string decompressString(const std::string& package);

// The largest text a package may unpack to: more is not user data, and must not exhaust memory.
constexpr size_t maxSyncPackageText = 64u << 20;

// Checks the whole package before anything is replaced with it: long enough to hold a stream, a
// zlib stream that inflates without error up to its end (nothing after a final block), and a text
// exactly as long as the package says (a cut stream has no checksum to tell it otherwise), at most
// maxSyncPackageText. True with the text; false with the reason in error.
bool readSyncPackage(const std::string& package, std::string& text, std::string& error);

#endif
