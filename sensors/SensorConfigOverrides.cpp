/*
 * Keeps the profiles in one flat list, with each section holding just its title and the index of
 * its first profile. A section therefore ends where the next one starts, and the order of the add
 * calls decides which section a profile falls in.
 */
#include "SensorConfigOverrides.h"

#include "IConfigOverride.h"

SensorConfigOverrides::SensorConfigOverrides() = default;

// Defined here because deleting the profiles needs the complete IConfigOverride, which the header
// only declares.
SensorConfigOverrides::~SensorConfigOverrides() = default;

void SensorConfigOverrides::addSensorConfigOverride(IConfigOverride* profile) { configOverrides.emplace_back(profile); }

void SensorConfigOverrides::addSensorConfigOverrideSection(const std::wstring& title) {
  configOverrideSections.emplace_back(title, static_cast<unsigned>(configOverrides.size()));
}

unsigned SensorConfigOverrides::getConfigOverrideSectionSize(unsigned section) const {
  if (section >= configOverrideSections.size()) return 0;
  const unsigned first = configOverrideSections[section].second;
  // With sections starting at 0, 3 and 5 and 9 profiles, the sizes are 3, 2 and 4.
  const unsigned end = section + 1 < configOverrideSections.size() ? configOverrideSections[section + 1].second
                                                                     : static_cast<unsigned>(configOverrides.size());
  return end > first ? end - first : 0;
}
