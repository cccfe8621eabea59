#ifndef VANTREL_HOTSPOTSETTINGS_H
#define VANTREL_HOTSPOTSETTINGS_H

#include <string>

// The name (SSID) and key of the Wi-Fi hotspot this device would create, kept in an ini file (keys
// "SSID" and "Key", UTF-8). The key is a secret: the file is written readable by its owner only,
// and the key is never written to the log.
class HotspotSettings {
 public:
  static constexpr size_t MIN_KEY_BYTES = 8;
  enum StoreResult { STORED = 0, KEY_TOO_SHORT = 1, WRITE_FAILED = 2 };

  // Reads the file; absent keys (or file) read as empty texts.
  explicit HotspotSettings(std::string path);

  const std::string& getSSID() const { return ssid; }
  const std::string& getKey() const { return key; }
  // Keeps and writes both, when the key has at least 8 bytes (UTF-8 bytes, not characters). On any
  // failure the file and the values stay as they were.
  StoreResult store(const std::string& newSSID, const std::string& newKey);

 private:
  const std::string path;
  std::string ssid;
  std::string key;
};

#endif
