#include "storedCounts.h"

#include "IniFile.h"
#include "diagnostics.h"
#include "iniSection.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace {

// The number of a section name as the readers write it (the letter and a decimal number without
// leading zeros), or -1.
long sectionNumber(const std::string& name, char letter) {
  if (name.size() < 2 || name.size() > 10 || name[0] != letter || (name[1] == '0' && name.size() > 2)) return -1;
  for (size_t i = 1; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  return std::strtol(name.c_str() + 1, nullptr, 10);
}

// least: what stands without any section (the null sensor needs none).
int boundedCount(const IniFile& config, const char* key, char letter, int least, int most) {
  const int count = getFromIniSection(config, "", key, 0);
  long highest = -1;
  for (const auto& section : config.getSections()) highest = std::max(highest, sectionNumber(section.first, letter));
  const int bound = static_cast<int>(std::max<long>(least, std::min<long>(highest + 1, most)));
  if (count <= bound) return count;
  diag("Error: \"%s\" %s in the configuration is more than it holds; %d are read\n", key, config.get("", key).c_str(),
       bound);
  return bound;
}

}  // namespace

int storedSensorCount(const IniFile& config) { return boundedCount(config, "SensorCount", 'S', 1, maxStoredSensors); }

int storedForwarderCount(const IniFile& config) {
  return boundedCount(config, "ForwarderCount", 'F', 0, maxStoredForwarders);
}
