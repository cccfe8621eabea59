#ifndef VANTREL_CONFIGVERSION_H
#define VANTREL_CONFIGVERSION_H

class IniFile;

// The configuration version this program writes; older stored configurations are replaced or the
// user is offered to restore the standard one.
constexpr unsigned configMajorVersion = 3;
constexpr unsigned configMinorVersion = 12;

enum class ConfigVersionAction {
  Keep,          // 3.10 and later, or the user declined for this version
  Replace,       // below 3.3 (no version at all counts as 0.0)
  OfferRestore,  // 3.3 to 3.9
};

// From "major", "minor", "dontAskMajor" and "dontAskMinor" of the unnamed section (unsigned
// decimal numbers; missing or unreadable is 0).
ConfigVersionAction checkConfigVersion(const IniFile& config);

#endif
