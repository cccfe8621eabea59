/*
 * Builds the version text for the base tracker and counts uses in its additional fields, reading
 * each count from text and writing it back as text.
 */
#include "VantrelAppTracker.h"

#include "leadingNumber.h"

#include <cstdint>

VantrelAppTracker::VantrelAppTracker(Services services, const std::string& iniPath, const std::string& deviceId,
                                     unsigned majorVersion, unsigned minorVersion, bool enabled)
    : AppTracker(std::move(services), iniPath, deviceId, versionText(majorVersion, minorVersion), enabled) {}

// Static, since the constructor calls it before the AppTracker base exists.
std::string VantrelAppTracker::versionText(unsigned majorVersion, unsigned minorVersion) {
  return "Vantrel-" + std::to_string(majorVersion) + "." + std::to_string(minorVersion);
}

void VantrelAppTracker::incrementField(AdditionalField field, bool markDirty) {
  const int64_t count = leadingInteger(getAdditionalField(field));
  // A count at INT64_MAX stays there, because adding one would overflow a signed integer.
  const int64_t next = count == INT64_MAX ? count : count + 1;
  setAdditionalField(field, std::to_string(next), markDirty);
}
