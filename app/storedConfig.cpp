#include "storedConfig.h"

#include "iniLastGoodCopy.h"
#include "reportError.h"
#include "utf8.h"

namespace {

// What the counts of the configuration promise: the panels, the sensors (the null sensor, 0, has no
// section) and the forwarders. A file cut at a line end loses sections but keeps its counts.
const std::vector<CountedSections> configCounts = {
    {"PanelCount", 'P', 0}, {"SensorCount", 'S', 1}, {"ForwarderCount", 'F', 0}};

// Nothing usable was read: no file, or only the lines of a damaged one that hold no version. A
// damaged file left in place (nothing could be written) is never written over.
bool needsRebuilding(const IniRecovery& recovery, const IniFile& config) {
  if (recovery.outcome == IniRecovery::MISSING) return true;
  return recovery.outcome == IniRecovery::DAMAGED && recovery.replaced && !config.isAvailable("", "major");
}

}  // namespace

StoredConfig readStoredConfig(irr::IrrlichtDevice* device, const std::string& path, std::time_t now,
                              const std::function<bool()>& writeStandard) {
  StoredConfig stored;
  const IniRecovery recovery = readKeepingDamage(path, stored.config, now, configCounts);
  if (needsRebuilding(recovery, stored.config) && writeStandard()) {
    stored.config = IniFile(path);
    stored.rebuilt = true;
  }
  const std::wstring message = configDamageMessage(path, recovery, stored.rebuilt);
  if (!message.empty()) reportError(device, message);
  return stored;
}

std::wstring configDamageMessage(const std::string& path, const IniRecovery& recovery, bool rebuilt) {
  if (recovery.outcome == IniRecovery::WHOLE || recovery.outcome == IniRecovery::MISSING) return std::wstring();
  const char* used = recovery.outcome == IniRecovery::RESTORED ? "The last good copy of the settings is used."
                     : rebuilt ? "There is no good copy: the standard settings are used."
                               : "There is no good copy: the settings that could be read are used.";
  IniRecovery told = recovery;
  // Settings written anew are stored, whether or not what could be read was.
  told.replaced = recovery.replaced || rebuilt;
  return convertUtf8ToWString(recoveryReport("settings", path, told, used));
}
