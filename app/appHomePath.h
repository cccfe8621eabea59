#ifndef VANTREL_APPHOMEPATH_H
#define VANTREL_APPHOMEPATH_H

#include <string>

// The program's home, ending with "/": the directory of argv0 resolved against the working
// directory (a symbolic link's own directory, not its target's). When argv0 names no directory (the
// shell found the program through PATH) it is the directory of the running executable, so the home
// never depends on where the program was started from.
std::string getAppHomePathFromArgV0(const char* argv0);

#endif
