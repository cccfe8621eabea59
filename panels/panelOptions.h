#ifndef VANTREL_PANELOPTIONS_H
#define VANTREL_PANELOPTIONS_H

// An option of a panel kind as its section in data/config.ini stores it, where a number that makes
// no sense to the panel must not reach it: such a number, or a missing key, takes the fallback, and
// the log says which.

#include <string>

class IniFile;

// The number the key holds within lowest to highest, else the fallback.
double panelOption(const IniFile& ini, const std::string& section, const std::string& key, double fallback,
                   double lowest, double highest);

#endif
