#include "iniSection.h"

#include "utf8.h"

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
