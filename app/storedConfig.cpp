#include "storedConfig.h"

#include "iniLastGoodCopy.h"
#include "reportError.h"
#include "utf8.h"

namespace {

// What the counts of the configuration promise: the panels, the sensors (the null sensor, 0, has no
// section) and the forwarders. A file cut at a line end loses sections but keeps its counts.
const std::vector<CountedSections> configCounts = {
    {"PanelCount", 'P', 0}, {"SensorCount", 'S', 1}, {"ForwarderCount", 'F', 0}};

// Nothing usable was read: no file, or only the lines of a damaged one that hold no version.
bool needsRebuilding(const IniRecovery& recovery, const IniFile& config) {
  if (recovery.outcome == IniRecovery::MISSING) return true;
  return recovery.outcome == IniRecovery::DAMAGED && !config.isAvailable("", "major");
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
  std::wstring text = L"Error: the settings file " + convertUtf8ToWString(path) + L" could not be read whole (" +
                      convertUtf8ToWString(recovery.damage) + L").";
  text += recovery.keptAs.empty() ? L" It could not be kept under another name."
                                  : L" It is kept as " + convertUtf8ToWString(recovery.keptAs) + L".";
  if (recovery.outcome == IniRecovery::RESTORED) {
    text += L" The last good copy of the settings is used.";
  } else {
    text += rebuilt ? L" There is no good copy: the standard settings are used."
                    : L" There is no good copy: the settings that could be read are used.";
  }
  if (!recovery.replaced && !rebuilt) text += L" The file could not be replaced, so changes may not be stored.";
  return text;
}
