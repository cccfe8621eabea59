/*
 * Converts an aircraft's checklists to and from the keys of one ini section: writing stores each
 * list under its index with its items as one escaped text, and reading bounds the stored count and
 * splits each text again.
 */
#include "storedCheckLists.h"

#include "iniSection.h"

#include <algorithm>

namespace {

std::string listKey(size_t i) { return "L" + std::to_string(i); }

}  // namespace

// A backslash takes the next character as it is; one at the very end stays.
std::vector<std::string> splitCheckListItems(const std::string& text) {
  // The result starts with one empty item, so it is never empty; a list without items is stored as
  // an empty text and reads back as one empty item.
  std::vector<std::string> items(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      items.back() += text[++i];
    } else if (text[i] == '|') {
      items.emplace_back();
    } else {
      items.back() += text[i];
    }
  }
  return items;
}

std::string joinCheckListItems(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += '|';
    for (char c : items[i]) {
      // The items a|b and c become a\|b|c, which splits into the same two items again.
      if (c == '|' || c == '\\') text += '\\';
      text += c;
    }
  }
  return text;
}

std::vector<CheckList> readCheckLists(const IniFile::Section& section) {
  const long stored = getFromIniSection(section, "ListCount", 0L);
  // The sign is tested before the cast, because -1 as a size_t would be huge and pass as the
  // section's whole key count.
  const size_t count = stored <= 0 ? 0 : std::min(static_cast<size_t>(stored), section.size());
  std::vector<CheckList> lists(count);
  for (size_t i = 0; i < count; ++i) {
    const auto name = section.find(listKey(i) + ".Name");
    const auto items = section.find(listKey(i));
    if (name != section.end()) lists[i].name = name->second;
    lists[i].items = splitCheckListItems(items != section.end() ? items->second : "");
  }
  return lists;
}

void writeCheckLists(IniFile& ini, const std::string& section, const std::vector<CheckList>& lists) {
  ini.set(section, "ListCount", std::to_string(lists.size()));
  for (size_t i = 0; i < lists.size(); ++i) {
    ini.set(section, listKey(i) + ".Name", lists[i].name);
    ini.set(section, listKey(i), joinCheckListItems(lists[i].items));
  }
}
