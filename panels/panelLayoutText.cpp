/*
 * Carries the panel layout in and out of a configuration as ini text. Export strips a by-value
 * copy of the configuration down to the layout and returns it as a string. Import parses the text
 * into an IniFile of its own, runs all checks on that, and touches the caller's configuration only
 * after the last one has passed.
 */
#include "panelLayoutText.h"

#include "iniCountedSections.h"
#include "iniSection.h"
#include "panelLayoutPages.h"
#include "stringUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

const char panelCountKey[] = "PanelCount";

// The i of a panel section "P<i>" as the loader names it; -1 for any other name.
long panelSectionNumber(const std::string& name) { return countedSectionNumber(name, 'P'); }

// Returns false so that a check can store its reason and leave in a single return statement.
bool refuse(std::string& reason, const std::string& why) {
  reason = why;
  return false;
}

// The panel count the layout text states: its only general key, a decimal number.
bool statedPanelCount(const IniFile& layout, long& count, std::string& reason) {
  const IniFile::Section& general = layout.getSection("");
  // A foreign general key is refused here because the import later copies the text's general
  // section whole, which would overwrite settings outside the layout.
  for (const auto& [key, value] : general) {
    if (key != panelCountKey) return refuse(reason, "the layout holds the general key " + key);
  }
  const auto stated = general.find(panelCountKey);
  if (stated == general.end()) return refuse(reason, "the layout states no PanelCount");
  const std::string& text = stated->second;
  // strtol reports overflow through errno and does not clear it on success, so an old error would
  // otherwise refuse a good count.
  errno = 0;
  count = std::strtol(text.c_str(), nullptr, 10);
  if (text.empty() || !isPositiveInteger(text) || errno != 0) return refuse(reason, "PanelCount is no count: " + text);
  return true;
}

}  // namespace

std::string layoutTextOf(IniFile config) {
  const bool counted = config.isAvailable("", panelCountKey);
  const std::string countText = config.get("", panelCountKey);
  const long panels = getFromIniSection(config, "", panelCountKey, -1L);
  // The names are collected first, so that no section is removed while the loop walks them.
  std::vector<std::string> others;
  for (const auto& [name, keys] : config.getSections()) {
    const long number = panelSectionNumber(name);
    // With PanelCount 2, P0 and P1 stay and P2 goes, as does any name that gives -1. The unnamed
    // general section is dealt with below.
    if (!name.empty() && (number < 0 || (counted && number >= panels))) others.push_back(name);
  }
  for (const std::string& name : others) config.removeSection(name);
  if (config.isSectionAvailable("")) {
    config.setSection("", {});
    if (counted) config.set("", panelCountKey, countText);
  }
  return config.toString();
}

bool importLayoutText(IniFile& config, const std::string& text, std::string& reason) {
  IniFile layout;
  layout.setFromString(text);
  long count = 0;
  if (!statedPanelCount(layout, count, reason)) return false;
  long sections = 0;
  for (const auto& [name, keys] : layout.getSections()) {
    if (name.empty()) continue;
    const long number = panelSectionNumber(name);
    if (number < 0) return refuse(reason, "the layout holds the section " + name + ", which is no panel section");
    if (number >= count) return refuse(reason, "the layout's section " + name + " lies beyond its PanelCount");
    ++sections;
  }
  // Each number is already below count, so too small a total reveals a gap: PanelCount 3 with P0
  // and P2 counts 2 sections and is refused.
  if (sections != count) return refuse(reason, "the layout lacks some of its " + std::to_string(count) + " panel sections");
  // The layout editor's rule: a panel too small to see or draw, or off the page, is no layout.
  for (const auto& [name, keys] : layout.getSections()) {
    if (!name.empty() && !isValidLayoutRect(storedLayoutRect(layout, static_cast<int>(panelSectionNumber(name)))))
      return refuse(reason, "the rectangle of the layout's section " + name + " is below 1 % of the page or leaves it");
  }

  // Old panel sections go first; otherwise a smaller layout would leave surplus panels behind, and
  // old keys would mix with the new ones.
  std::vector<std::string> old;
  for (const auto& [name, keys] : config.getSections()) {
    if (panelSectionNumber(name) >= 0) old.push_back(name);
  }
  for (const std::string& name : old) config.removeSection(name);
  for (const auto& [name, keys] : layout.getSections()) {
    for (const auto& [key, value] : keys) config.set(name, key, value);
  }
  return true;
}

bool sectionMatches(const IniFile::Section& section, const std::vector<std::pair<std::string, std::string>>& conditions) {
  return std::all_of(conditions.begin(), conditions.end(), [&section](const std::pair<std::string, std::string>& condition) {
    const auto it = section.find(condition.first);
    // One branch is a temporary, so the conditional yields a new string, which the const reference
    // keeps alive until the lambda returns.
    const std::string& value = it == section.end() ? std::string() : it->second;
    return value == condition.second;
  });
}
