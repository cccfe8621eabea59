#ifndef VANTREL_STOREDCONFIG_H
#define VANTREL_STOREDCONFIG_H

#include "IniFile.h"

#include <ctime>
#include <functional>
#include <string>

struct IniRecovery;
namespace irr {
class IrrlichtDevice;
}

// The configuration as the start-up reads it, and whether it had to be made anew.
struct StoredConfig {
  IniFile config;
  // Written anew from the standard configuration: the start is a first start again.
  bool rebuilt = false;
};

// Reads the configuration (data/config.ini) at start-up. A file that cannot be read whole (or at
// all, short of not being there), or whose panel, sensor or forwarder count promises a section it
// lacks, is replaced by its last good copy when there is one and kept beside itself under another
// name (readKeepingDamage); the user is then told in a message box and the log, at every start
// while the damaged file could not be replaced. now names the kept file.
// A file that is missing (the settings were reset), or damaged without a good copy and without any
// version left, is written anew by writeStandard (true when written; it leaves an existing last
// good copy alone) and read as written, just as at the first start.
StoredConfig readStoredConfig(irr::IrrlichtDevice* device, const std::string& path, std::time_t now,
                              const std::function<bool()>& writeStandard);

// What the user is told about the configuration read at path; empty when it was read whole or
// is missing. rebuilt: the standard configuration took the place of what could be read.
std::wstring configDamageMessage(const std::string& path, const IniRecovery& recovery, bool rebuilt);

#endif
