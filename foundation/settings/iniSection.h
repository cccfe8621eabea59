#ifndef VANTREL_INISECTION_H
#define VANTREL_INISECTION_H

// Typed reading and writing of one ini section (the map IniFile::getSection returns or
// IniFile::setSection takes), and typed reading of one key of a whole IniFile. Reading returns the default only for a missing key: a present value
// that is not a number reads as 0 (false for bool). Numbers go through convertTo.h, wide texts
// through utf8.h; bool is stored as "1" or "0" and read as an integer compared with 0.

#include "IniFile.h"
#include "convertTo.h"
#include "leadingNumber.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

// The caller's default object itself when the key is missing: copy it if it is a temporary.
const std::string& getFromIniSection(const std::map<std::string, std::string>& section, const std::string& key,
                                     const std::string& defaultValue);
std::wstring getFromIniSection(const std::map<std::string, std::string>& section, const std::string& key,
                               const std::wstring& defaultValue);

void setToIniSection(std::map<std::string, std::string>& section, const std::string& key, const std::string& value);
void setToIniSection(std::map<std::string, std::string>& section, const std::string& key, const std::wstring& value);

// Numbers and bool. Being templates limited to arithmetic types, these never take a string
// literal, which would otherwise convert to bool ahead of std::string.
template <typename T, std::enable_if_t<std::is_arithmetic<T>::value, int> = 0>
T getFromIniSection(const std::map<std::string, std::string>& section, const std::string& key, T defaultValue) {
  const auto it = section.find(key);
  if (it == section.end()) return defaultValue;
  if constexpr (std::is_same<T, bool>::value)
    return convertStringTo<int>(it->second) != 0;
  else
    return convertStringTo<T>(it->second);
}

// One key of a whole store, read the same way; a missing section reads as an empty one.
template <typename T, std::enable_if_t<std::is_arithmetic<T>::value, int> = 0>
T getFromIniSection(const IniFile& ini, const std::string& section, const std::string& key, T defaultValue) {
  return getFromIniSection(ini.getSection(section), key, defaultValue);
}

// A number the key holds within lowest to highest; fallback when the key is missing, and when its
// number lies outside, which is reported ("<where> <key> = <text> lies outside <lowest> to
// <highest>; <fallback> is used"). For stored values that must make sense to what reads them, such
// as calibrations a damaged file could give any size.
double getRangedFromIni(const IniFile& ini, const std::string& section, const std::string& key, double fallback,
                        double lowest, double highest, const std::string& where);

// Strict readings, for values where a damaged or foreign text must not pass as a number. A count or
// version: the value when it is only decimal digits (beyond int64, its largest), else 0.
int64_t getWholeNumberFromIni(const IniFile& ini, const std::string& section, const std::string& key);
// The value when it is a number and nothing else; none when the key is missing, empty or holds text.
std::optional<double> findDoubleInIni(const IniFile& ini, const std::string& section, const std::string& key);

// A counter or moment the program keeps in its own files (a usage count, a Unix time): the decimal
// number the value begins with ("12abc" reads 12), 0 when it begins with none or the key is
// missing, held to the limits of T (and of int64). A damaged value so restarts from 0 or stays at
// a limit instead of wrapping round, and never stops the program.
template <typename T, std::enable_if_t<std::is_integral<T>::value && !std::is_same<T, bool>::value, int> = 0>
T getCounterFromIni(const IniFile& ini, const std::string& section, const std::string& key) {
  const int64_t value = leadingInteger(ini.get(section, key));
  if (value >= 0) return static_cast<T>(std::min<uint64_t>(static_cast<uint64_t>(value), std::numeric_limits<T>::max()));
  if constexpr (std::is_signed<T>::value) return static_cast<T>(std::max<int64_t>(value, std::numeric_limits<T>::min()));
  return 0;
}

template <typename T, std::enable_if_t<std::is_arithmetic<T>::value, int> = 0>
void setToIniSection(std::map<std::string, std::string>& section, const std::string& key, T value) {
  if constexpr (std::is_same<T, bool>::value)
    section[key] = convertToString<int>(value);
  else
    section[key] = convertToString<T>(value);
}

#endif
