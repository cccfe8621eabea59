/*
 * Sorts a stored configuration by its version into keep, replace or offer to restore, and lets an
 * earlier refusal by the user suppress the offer.
 */
#include "ConfigVersion.h"

#include "IniFile.h"
#include "iniSection.h"

namespace {

bool atLeast(unsigned major, unsigned minor, unsigned wantedMajor, unsigned wantedMinor) {
  return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
}

}  // namespace

ConfigVersionAction checkConfigVersion(const IniFile& config) {
  const unsigned major = getFromIniSection(config, "", "major", 0u);
  const unsigned minor = getFromIniSection(config, "", "minor", 0u);
  if (!atLeast(major, minor, 3, 3)) return ConfigVersionAction::Replace;
  if (major != 3 || minor > 9) return ConfigVersionAction::Keep;
  const unsigned declinedMajor = getFromIniSection(config, "", "dontAskMajor", 0u);
  const unsigned declinedMinor = getFromIniSection(config, "", "dontAskMinor", 0u);
  // A refusal holds until the program's version passes it: one stored for 3.11 is below 3.12, so
  // the offer is made again.
  const bool declined = atLeast(declinedMajor, declinedMinor, configMajorVersion, configMinorVersion);
  return declined ? ConfigVersionAction::Keep : ConfigVersionAction::OfferRestore;
}
