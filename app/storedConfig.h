#ifndef VANTREL_STOREDCONFIG_H
#define VANTREL_STOREDCONFIG_H

#include "IniFile.h"

#include <ctime>
#include <string>

struct IniRecovery;
namespace irr {
class IrrlichtDevice;
}

// Reads the configuration (data/config.ini) at start-up. A file that cannot be read whole is kept
// beside itself under another name and replaced by its last good copy when there is one
// (readKeepingDamage); the user is then told in a message box and the log. now names the kept file.
IniFile readStoredConfig(irr::IrrlichtDevice* device, const std::string& path, std::time_t now);

// What the user is told about the configuration read at path; empty when it was read whole or
// is missing.
std::wstring configDamageMessage(const std::string& path, const IniRecovery& recovery);

#endif
