#ifndef VANTREL_FILEEXIST_H
#define VANTREL_FILEEXIST_H

#include <string>

// Whether the file can be opened for reading (a missing file and one without read permission both
// give false).
bool fileExist(const std::string& path);
bool fexists(const char* path);

#endif
