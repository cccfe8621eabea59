/*
 * Moves text in and out of section maps, converting wide strings to and from UTF-8, and reads
 * numbers from a store with a check on each. A refused number becomes the caller's fallback, 0 or
 * no value, depending on the function.
 */
#include "iniSection.h"

#include "diagnostics.h"
#include "stringUtils.h"
#include "utf8.h"

#include <cstdlib>

// A found value is returned by reference into the map, so a later write to that key shows through
// it and erasing the entry invalidates it.
const std::string& getFromIniSection(const std::map<std::string, std::string>& section, const std::string& key,
                                     const std::string& defaultValue) {
  const auto it = section.find(key);
  return it == section.end() ? defaultValue : it->second;
}

std::wstring getFromIniSection(const std::map<std::string, std::string>& section, const std::string& key,
                               const std::wstring& defaultValue) {
  const auto it = section.find(key);
  return it == section.end() ? defaultValue : convertUtf8ToWString(it->second);
}

void setToIniSection(std::map<std::string, std::string>& section, const std::string& key, const std::string& value) {
  section[key] = value;
}

void setToIniSection(std::map<std::string, std::string>& section, const std::string& key, const std::wstring& value) {
  section[key] = convertWStringToUtf8String(value);
}

double getRangedFromIni(const IniFile& ini, const std::string& section, const std::string& key, double fallback,
                        double lowest, double highest, const std::string& where) {
  if (!ini.isAvailable(section, key)) return fallback;
  const double stored = getFromIniSection(ini, section, key, fallback);
  // A NaN fails both comparisons and so takes the fallback too, while the limits themselves pass.
  if (stored >= lowest && stored <= highest) return stored;
  diag("%s %s = %s lies outside %g to %g; %g is used\n", where.c_str(), key.c_str(), ini.get(section, key).c_str(),
       lowest, highest, fallback);
  return fallback;
}

int64_t getWholeNumberFromIni(const IniFile& ini, const std::string& section, const std::string& key) {
  const std::string& text = ini.get(section, key);
  // strtoll alone would read 12 from "12abc", so the digit check runs first and turns such text
  // into 0.
  return isPositiveInteger(text) ? std::strtoll(text.c_str(), nullptr, 10) : 0;
}

std::optional<double> findDoubleInIni(const IniFile& ini, const std::string& section, const std::string& key) {
  const std::string& text = ini.get(section, key);
  if (text.empty() || !isADouble(text)) return std::nullopt;
  return convertStringTo<double>(text);
}
