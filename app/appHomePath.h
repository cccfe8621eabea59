#ifndef VANTREL_APPHOMEPATH_H
#define VANTREL_APPHOMEPATH_H

#include <string>

// The program's home: the directory of argv0 resolved against the working directory, ending with
// "/" (the working directory itself when argv0 names no directory).
std::string getAppHomePathFromArgV0(const char* argv0);

#endif
