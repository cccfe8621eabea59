#ifndef VANTREL_RECORDINI_H
#define VANTREL_RECORDINI_H

// Reading the ini forms of the records: every key is read whether present or not, and text that
// does not begin with a number reads as 0 (the typed getters of iniSection.h, with 0 as default).

#include "IniFile.h"
#include "diagnostics.h"
#include "iniSection.h"

#include <cmath>
#include <string>

inline int iniInt(const IniFile* ini, const std::string& section, const std::string& key) {
  return getFromIniSection(*ini, section, key, 0);
}

inline double iniDouble(const IniFile* ini, const std::string& section, const std::string& key) {
  return getFromIniSection(*ini, section, key, 0.0);
}

inline bool iniFlag(const IniFile* ini, const std::string& section, const std::string& key) {
  return getFromIniSection(*ini, section, key, false);
}

// Cut toward zero; beyond the range of int, and for NaN, 0.
inline int truncateToInt(double value) {
  return value > -2147483649.0 && value < 2147483648.0 ? static_cast<int>(value) : 0;
}

// The length of a list that the form states: a negative count is an empty list, and so is a count
// beyond what any form of the record holds, which would only exhaust the memory (logged).
inline size_t iniCount(const IniFile* ini, const std::string& section, const std::string& key, int limit) {
  const int count = iniInt(ini, section, key);
  if (count <= 0) return 0;
  if (count > limit) {
    diag("Ini form: %s = %i exceeds %i, read as an empty list\n", key.c_str(), count, limit);
    return 0;
  }
  return static_cast<size_t>(count);
}

// How many list entries one ini form may hold in all: no more than it has values, since every entry
// the program writes has values of its own. Lists within lists (a runway's approaches, a service's
// frequencies) would otherwise multiply their limits, and a few kilobytes could ask for millions.
inline size_t iniListBudget(const IniFile* ini) {
  size_t values = 0;
  for (const auto& section : ini->getSections()) values += section.second.size();
  return values;
}

// iniCount, also taken from the form's budget (iniListBudget): a count beyond what is left of it
// is an empty list (logged).
inline size_t iniCount(const IniFile* ini, const std::string& section, const std::string& key, int limit,
                       size_t& budget) {
  const size_t count = iniCount(ini, section, key, limit);
  if (count > budget) {
    diag("Ini form: %s = %zu exceeds the %zu list entries the form's values leave, read as an empty list\n",
         key.c_str(), count, budget);
    return 0;
  }
  budget -= count;
  return count;
}

// The length of a list of points that the form states (iniCount), at most as many as the form has
// values (iniListBudget): every point the program writes has values of its own, and a few bytes
// stating 100,000 points would make reading cost far beyond the file's size. A larger count reads as
// that many points (logged).
inline size_t iniPointCount(const IniFile* ini, const std::string& key, int limit) {
  const size_t count = iniCount(ini, "", key, limit);
  const size_t values = iniListBudget(ini);
  if (count <= values) return count;
  diag("Ini form: %s = %zu exceeds the %zu values of the form, read as %zu\n", key.c_str(), count, values, values);
  return values;
}

#endif
