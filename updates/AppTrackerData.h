#ifndef VANTREL_APPTRACKERDATA_H
#define VANTREL_APPTRACKERDATA_H

#include <cstdint>
#include <string>
#include <vector>

class IniFile;
class ObjectValue;

// The usage statistics of one installation: starts, active time in total and in the longest run,
// the last start, the trail of screens shown and free-form fields the product counts in. Stored as
// the ini section named by id; sent as a JSON object.
struct AppTrackerData {
  std::string id;
  std::string appVersion;
  std::string os;
  uint64_t longestUsageTime = 0;  // seconds
  uint64_t totalUsageTime = 0;    // seconds
  uint32_t startCount = 0;
  uint64_t lastUsageUnixTime = 0;
  std::string lastUsageTime;
  std::string lastVisibleGUIElements;
  std::vector<std::string> additionalFields;
  // Changed since the last push; neither stored nor sent.
  bool dirty = false;

  AppTrackerData() = default;
  explicit AppTrackerData(std::string id) : id(std::move(id)) {}

  // Reads the section named by id; missing keys read as empty or 0, and a number as far as its
  // leading digits go. The id and dirty stay.
  void readFromIni(const IniFile& ini);
  // Sets every key of the record in the section named by id; other keys stay.
  void writeToIni(IniFile& ini) const;
  // One comma-separated line ending in "\r\n".
  std::string calcCSVLine() const;
  // The object "pushAppTrackerData" sends; the caller owns it.
  static ObjectValue* create(const AppTrackerData& data);
};

#endif
