#ifndef VANTREL_TERRAININDEXFILE_H
#define VANTREL_TERRAININDEXFILE_H

#include <list>
#include <string>

// A terrain index file lists tile ids: the line "0", a text line, one id per line in decimal, then
// a trailer text without a line end; line ends are line feeds alone. The program only writes them.

// Replaces the file as a whole; false (the old file untouched) when it cannot be written.
bool writeTIFile(const std::string& path, const std::string& text, const std::list<int>& ids,
                 const std::string& trailer);

#endif
