#include "storedConfig.h"

#include "iniLastGoodCopy.h"
#include "reportError.h"
#include "utf8.h"

IniFile readStoredConfig(irr::IrrlichtDevice* device, const std::string& path, std::time_t now) {
  IniFile config;
  const std::wstring message = configDamageMessage(path, readKeepingDamage(path, config, now));
  if (!message.empty()) reportError(device, message);
  return config;
}

std::wstring configDamageMessage(const std::string& path, const IniRecovery& recovery) {
  if (recovery.outcome == IniRecovery::WHOLE || recovery.outcome == IniRecovery::MISSING) return std::wstring();
  std::wstring text = L"Error: the settings file " + convertUtf8ToWString(path) + L" could not be read whole (" +
                      convertUtf8ToWString(recovery.damage) + L").";
  text += recovery.keptAs.empty() ? L" It could not be kept under another name."
                                  : L" It is kept as " + convertUtf8ToWString(recovery.keptAs) + L".";
  text += recovery.outcome == IniRecovery::RESTORED ? L" The last good copy of the settings is used."
                                                    : L" There is no good copy: the settings that could be read are used.";
  if (!recovery.replaced) text += L" The file could not be replaced, so changes may not be stored.";
  return text;
}
