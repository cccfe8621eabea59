/*
 * Converts the usage record between memory, its ini section, a comma-separated line and the object
 * sent to the service. The ini form keeps the free-form fields as numbered keys beside a count,
 * which readFromIni uses to know how many to fetch. A new member has to be added to each
 * conversion separately, and the read and write keys must agree.
 */
#include "AppTrackerData.h"

#include "IRPCValue.h"
#include "IniFile.h"
#include "iniSection.h"

#include <algorithm>

namespace {

// Index 3 gives "additionalFields[3]"; reading and writing both build the key here.
std::string additionalFieldKey(size_t index) { return "additionalFields[" + std::to_string(index) + "]"; }

}  // namespace

void AppTrackerData::readFromIni(const IniFile& ini) {
  // The id names the section, so it must be set before reading.
  const auto text = [&](const char* key) { return ini.get(id, key); };
  appVersion = text("appVersion");
  os = text("os");
  longestUsageTime = getCounterFromIni<uint64_t>(ini, id, "longestUsageTime");
  totalUsageTime = getCounterFromIni<uint64_t>(ini, id, "totalUsageTime");
  startCount = getCounterFromIni<uint32_t>(ini, id, "startCount");
  lastUsageUnixTime = getCounterFromIni<uint64_t>(ini, id, "lastUsageUnixTime");
  lastUsageTime = text("lastUsageTime");
  lastVisibleGUIElements = text("lastVisibleGUIElements");
  // Without this, a second read would append the stored fields to the old ones.
  additionalFields.clear();
  // A damaged count must not make the program fill its memory with empty fields; no product
  // counts in more than a few dozen.
  constexpr uint64_t kMostAdditionalFields = 1024;
  // A stored count of 5000 is cut to 1024; a counted field whose key is missing still takes its
  // place as an empty text, so later indexes do not shift.
  const uint64_t count = std::min(getCounterFromIni<uint64_t>(ini, id, "additionalFields.size"), kMostAdditionalFields);
  for (uint64_t i = 0; i < count; ++i) additionalFields.push_back(ini.get(id, additionalFieldKey(i)));
}

void AppTrackerData::writeToIni(IniFile& ini) const {
  ini.set(id, "appVersion", appVersion);
  ini.set(id, "os", os);
  ini.set(id, "longestUsageTime", std::to_string(longestUsageTime));
  ini.set(id, "totalUsageTime", std::to_string(totalUsageTime));
  ini.set(id, "startCount", std::to_string(startCount));
  ini.set(id, "lastUsageUnixTime", std::to_string(lastUsageUnixTime));
  ini.set(id, "lastUsageTime", lastUsageTime);
  ini.set(id, "lastVisibleGUIElements", lastVisibleGUIElements);
  // The count decides what is read back: after shrinking from three fields to two, the key of
  // index 2 stays in the section but is ignored.
  ini.set(id, "additionalFields.size", std::to_string(additionalFields.size()));
  for (size_t i = 0; i < additionalFields.size(); ++i) ini.set(id, additionalFieldKey(i), additionalFields[i]);
}

// The column order is fixed: nine columns for the named members, then one per additional field, so
// two fields give eleven.
std::string AppTrackerData::calcCSVLine() const {
  std::string line = id + "," + appVersion + "," + os + "," + std::to_string(longestUsageTime) + "," +
                     std::to_string(totalUsageTime) + "," + std::to_string(startCount) + "," +
                     std::to_string(lastUsageUnixTime) + "," + lastUsageTime + "," + lastVisibleGUIElements;
  for (const std::string& field : additionalFields) line += "," + field;
  return line + "\r\n";
}

ObjectValue* AppTrackerData::create(const AppTrackerData& data) {
  auto* object = new ObjectValue();
  const auto number = [](uint64_t value) { return new IntegerValue(static_cast<long>(value)); };
  object->values["id"] = new StringValue(data.id);
  object->values["appVersion"] = new StringValue(data.appVersion);
  object->values["os"] = new StringValue(data.os);
  object->values["longestUsageTime"] = number(data.longestUsageTime);
  object->values["totalUsageTime"] = number(data.totalUsageTime);
  object->values["startCount"] = number(data.startCount);
  object->values["lastUsageUnixTime"] = number(data.lastUsageUnixTime);
  object->values["lastUsageTime"] = new StringValue(data.lastUsageTime);
  object->values["lastVisibleGUIElements"] = new StringValue(data.lastVisibleGUIElements);
  // The fields go out as an array, in which the position alone tells the receiver the index.
  auto* fields = new ArrayValue();
  for (const std::string& field : data.additionalFields) fields->values.push_back(new StringValue(field));
  object->values["additionalFields"] = fields;
  return object;
}
