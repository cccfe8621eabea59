#ifndef VANTREL_TERRAININDEXFILE_H
#define VANTREL_TERRAININDEXFILE_H

#include <list>
#include <string>

// A terrain index file lists tile ids: the line "0", a text line, one id per line in decimal, then
// a trailer text without a line end; line ends are line feeds alone.

// Replaces the file as a whole; false (the old file untouched) when it cannot be written.
bool writeTIFile(const std::string& path, const std::string& text, const std::list<int>& ids,
                 const std::string& trailer);

// The ids in file order; text and trailer (when not null) receive the text line and the trailer.
// A file that cannot be read gives an empty list, text and trailer; a first line other than "0"
// is of the wrong format: the ids read so far (none) and text and trailer left as they were.
std::list<int> parseTIFile(const std::string& path, std::string* text, std::string* trailer);
// The same over the file's bytes.
std::list<int> parseTIText(const std::string& bytes, std::string* text, std::string* trailer);

#endif
