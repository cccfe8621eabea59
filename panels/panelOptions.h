#ifndef VANTREL_PANELOPTIONS_H
#define VANTREL_PANELOPTIONS_H

// The options of a panel kind as its section in data/config.ini stores them. A missing key or one
// whose number makes no sense to the panel takes the option's default, and the log says which.

#include <SColor.h>

#include <string>

class IniFile;

// The number the key holds within lowest to highest, else the fallback.
double panelOption(const IniFile& ini, const std::string& section, const std::string& key, double fallback,
                   double lowest, double highest);
inline bool panelFlag(const IniFile& ini, const std::string& section, const std::string& key, bool fallback) {
  return panelOption(ini, section, key, fallback ? 1 : 0, -2147483648.0, 2147483647.0) != 0;
}
// A colour stored as the key's four components ".A", ".R", ".G", ".B", each 0 to 255; a component
// that is missing or outside takes the fallback's.
irr::video::SColor panelColour(const IniFile& ini, const std::string& section, const std::string& key,
                               irr::video::SColor fallback);

#endif
