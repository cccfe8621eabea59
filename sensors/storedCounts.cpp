/*
 * Reads the stored counts of sensors and forwarders, capping each by the numbered sections found
 * and by a fixed maximum.
 */
#include "storedCounts.h"

#include "IniFile.h"
#include "diagnostics.h"
#include "iniCountedSections.h"
#include "iniSection.h"

#include <algorithm>
#include <string>

namespace {

// least: what stands without any section (the null sensor needs none).
int boundedCount(const IniFile& config, const char* key, char letter, int least, int most) {
  const int count = getFromIniSection(config, "", key, 0);
  int highest = -1;
  for (const auto& section : config.getSections())
    highest = std::max(highest, countedSectionNumber(section.first, letter));
  // Sections up to S4 give a bound of 5. Taking the minimum before adding one keeps a huge section
  // number from overflowing.
  const int bound = std::max(least, std::min(highest, most - 1) + 1);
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
