#ifndef VANTREL_APPHOME_H
#define VANTREL_APPHOME_H

#include <string>

// The program's home directory, ending with "/": the directory part of argv[0] (up to its last
// "/" or "\"), taken relative to the working directory unless it is absolute; a leading "./" is
// dropped; without any separator the working directory itself.
std::string getAppHomePathFromArgV0(const char* argv0);
// The same against a given working directory (which gets a final "/" when it has none).
std::string appHomeFromArgV0(const std::string& workingDirectory, const std::string& argv0);

// Whether s begins with prefix.
bool isStringPrefixEqual(const std::string& s, const std::string& prefix);

#endif
