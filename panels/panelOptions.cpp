/*
 * Reads a numeric panel option: a missing key is answered and logged here, while getRangedFromIni
 * handles a stored value against the limits.
 */
#include "panelOptions.h"

#include "IniFile.h"
#include "diagnostics.h"
#include "iniSection.h"

double panelOption(const IniFile& ini, const std::string& section, const std::string& key, double fallback,
                   double lowest, double highest) {
  if (!ini.isAvailable(section, key)) {
    diag("Panel %s has no %s; %g is used\n", section.c_str(), key.c_str(), fallback);
    return fallback;
  }
  return getRangedFromIni(ini, section, key, fallback, lowest, highest, "Panel " + section);
}
