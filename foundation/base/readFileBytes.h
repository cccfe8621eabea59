#ifndef VANTREL_READFILEBYTES_H
#define VANTREL_READFILEBYTES_H

#include <string>

// Reads the whole file into bytes. False when it cannot be opened (bytes then empty) or a read
// fails part way (bytes then hold what was read); errno tells why.
bool readFileBytes(const std::string& path, std::string& bytes);

#endif
