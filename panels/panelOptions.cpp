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

irr::video::SColor panelColour(const IniFile& ini, const std::string& section, const std::string& key,
                               irr::video::SColor fallback) {
  const auto component = [&](const char* suffix, irr::u32 standard) {
    return static_cast<irr::u32>(panelOption(ini, section, key + suffix, standard, 0, 255));
  };
  return irr::video::SColor(component(".A", fallback.getAlpha()), component(".R", fallback.getRed()),
                            component(".G", fallback.getGreen()), component(".B", fallback.getBlue()));
}
