/*
 * Checks that the numbered sections a count promises are there, and lowers a count that is not
 * met. unheldCount and holdCounts both rest on firstMissing, which compares the numbers found in
 * section names with an unbroken run from first; a result at or above the stored count means the
 * count is held.
 */
#include "iniCountedSections.h"

#include "IniFile.h"
#include "iniSection.h"

#include <algorithm>
#include <limits>

namespace {

int storedCount(const IniFile& ini, const CountedSections& counted) { return getFromIniSection(ini, "", counted.key, 0); }

// The numbers of the counted sections present, from first up to below the count, ascending.
std::vector<int> presentNumbers(const IniFile& ini, const CountedSections& counted, int count) {
  std::vector<int> numbers;
  for (const auto& entry : ini.getSections()) {
    const int number = countedSectionNumber(entry.first, counted.letter);
    if (number >= counted.first && number < count) numbers.push_back(number);
  }
  // The map is in byte order, where P10 stands before P2, so the run check needs the numbers
  // sorted.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The first number below the count without its section; the count itself when none is missing.
// Looks only at the sections that are there, so a huge count costs nothing.
int firstMissing(const IniFile& ini, const CountedSections& counted) {
  const int count = storedCount(ini, counted);
  int expected = counted.first;
  // With count 4, first 0 and P0, P1 and P3 present, expected stops at 2.
  for (const int number : presentNumbers(ini, counted, count)) {
    if (number != expected) break;
    ++expected;
  }
  return expected;
}

}  // namespace

int countedSectionNumber(const std::string& name, char letter) {
  // Eleven characters are the letter and ten digits, enough for the largest int and too few to
  // overflow number. Refusing "P01" gives each number a single name, so none occurs twice in the
  // run.
  if (name.size() < 2 || name.size() > 11 || name[0] != letter || (name[1] == '0' && name.size() > 2)) return -1;
  long long number = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    number = number * 10 + (name[i] - '0');
  }
  return number > std::numeric_limits<int>::max() ? -1 : static_cast<int>(number);
}

std::string unheldCount(const IniFile& ini, const std::vector<CountedSections>& counts) {
  for (const CountedSections& counted : counts) {
    const int missing = firstMissing(ini, counted);
    if (missing >= storedCount(ini, counted)) continue;
    return std::string(counted.key) + " " + ini.get("", counted.key) + " counts the section " + counted.letter +
           std::to_string(missing) + ", which the file lacks";
  }
  return std::string();
}

void holdCounts(IniFile& ini, const std::vector<CountedSections>& counts) {
  for (const CountedSections& counted : counts) {
    const int held = firstMissing(ini, counted);
    if (held >= storedCount(ini, counted)) continue;
    // Names are collected first, since removing a section inside the loop would invalidate the
    // loop's position in the map.
    std::vector<std::string> beyond;
    for (const auto& entry : ini.getSections())
      if (countedSectionNumber(entry.first, counted.letter) >= held) beyond.push_back(entry.first);
    for (const std::string& name : beyond) ini.removeSection(name);
    ini.set("", counted.key, std::to_string(held));
  }
}
