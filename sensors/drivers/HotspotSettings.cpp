/*
 * Reads both values once at construction; later changes go through store.
 */
#include "HotspotSettings.h"

#include "IniFile.h"

HotspotSettings::HotspotSettings(std::string file) : path(std::move(file)) {
  const IniFile ini(path);
  ssid = ini.get("", "SSID");
  key = ini.get("", "Key");
}

HotspotSettings::StoreResult HotspotSettings::store(const std::string& newSSID, const std::string& newKey) {
  if (newKey.size() < MIN_KEY_BYTES) return KEY_TOO_SHORT;
  IniFile ini(path);
  ini.set("", "SSID", newSSID);
  ini.set("", "Key", newKey);
  if (!ini.saveOwnerOnly(path)) return WRITE_FAILED;
  // The members change only after the write succeeded, so the getters never return unsaved values.
  ssid = newSSID;
  key = newKey;
  return STORED;
}
