#include "ConfigVersion.h"

#include "IniFile.h"

#include <cstdlib>

namespace {

unsigned readUnsigned(const IniFile& config, const char* key) {
  return static_cast<unsigned>(std::strtoul(config.get("", key).c_str(), nullptr, 10));
}

bool atLeast(unsigned major, unsigned minor, unsigned wantedMajor, unsigned wantedMinor) {
  return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
}

}  // namespace

ConfigVersionAction checkConfigVersion(const IniFile& config) {
  const unsigned major = readUnsigned(config, "major");
  const unsigned minor = readUnsigned(config, "minor");
  if (!atLeast(major, minor, 3, 3)) return ConfigVersionAction::Replace;
  if (major != 3 || minor > 9) return ConfigVersionAction::Keep;
  const bool declined = atLeast(readUnsigned(config, "dontAskMajor"), readUnsigned(config, "dontAskMinor"),
                                configMajorVersion, configMinorVersion);
  return declined ? ConfigVersionAction::Keep : ConfigVersionAction::OfferRestore;
}
