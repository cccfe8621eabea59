/*
 * Turns the sections of a layout into element records. presentIndexes() finds which element
 * sections exist, and read() takes one such index and looks up each key in that section. Both
 * build section names with the same helper, so an index that is listed can be read back. An
 * unusable rectangle or alignment leads to a fallback and not to a failed read.
 */
#include "LayoutElement.h"

#include "IniFile.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "stringUtils.h"

#include <algorithm>
#include <cctype>

using namespace irr;

namespace {

// "Left" (or "Top") and "Center" are recognised; anything else aligns to the lower right.
gui::EGUI_ALIGNMENT alignmentFromName(const std::string& name, const char* upperLeftName) {
  if (name == upperLeftName) return gui::EGUIA_UPPERLEFT;
  if (name == "Center") return gui::EGUIA_CENTER;
  return gui::EGUIA_LOWERRIGHT;
}

const char sectionLetter = 'E';

std::string sectionOf(int index) { return sectionLetter + convertToString(index); }

// A rectangle that names a value which is no finite number is refused: the element is kept, of no
// size, so that a dialog still finds every element it looks for.
LayoutFractions readRect(const IniFile& layout, const std::string& section) {
  const std::string& text = layout.get(section, "Rect");
  std::vector<std::string> numbers;
  parseSeparatedString(numbers, text, ",;", false);
  // Tested piece by piece before parsing, since one such value spoils the whole rectangle: in
  // "0,0,nan,1" the other three are dropped as well.
  if (std::none_of(numbers.begin(), numbers.end(), namesNonFiniteNumber)) return parseLayoutRect(text);
  const std::string& file = layout.getOrigin();
  diag("Layout %s: the rectangle \"%s\" of element %s is no finite number; the element is given no size\n",
       file.empty() ? "(built in)" : file.c_str(), text.c_str(), section.c_str());
  return LayoutFractions();
}

}  // namespace

LayoutElement LayoutElement::read(const IniFile& layout, int index) {
  const std::string section = sectionOf(index);
  const auto value = [&](const char* key) -> const std::string& { return layout.get(section, key); };
  LayoutElement e;
  e.type = value("Type");
  e.visibilityDomain = getFromIniSection(layout, section, "VisibilityDomain", 0);
  e.horizontalAlignment = alignmentFromName(value("HAlign"), "Left");
  e.verticalAlignment = alignmentFromName(value("VAlign"), "Top");
  e.text = value("Text");
  e.id = value("Id");
  e.defaultValue = value("Default");
  e.rect = readRect(layout, section);
  e.editType = editTypeFromName(value("EditType"));
  e.hidesDomain = getFromIniSection(layout, section, "Hides", 0);
  e.switchesDomain = getFromIniSection(layout, section, "Switches", 0);
  parseSeparatedString(e.exclusiveCounterParts, value("ExclusiveCounterParts"), ",", true);
  return e;
}

std::vector<int> LayoutElement::presentIndexes(const IniFile& layout, int count) {
  std::vector<int> indexes;
  for (const auto& section : layout.getSections()) {
    const std::string& name = section.first;
    // Allows at most ten digits after the letter, which stoll can convert to long long without
    // overflow.
    const bool digits = name.size() >= 2 && name.size() <= 11 && name[0] == sectionLetter &&
                        std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!digits) continue;
    const long long index = std::stoll(name.substr(1));
    // Compared as long long before the cast, so E9999999999 is turned away and not wrapped.
    // Building the name again refuses leading zeros: E007 gives 7, whose section is E7.
    if (index < count && sectionOf(static_cast<int>(index)) == name) indexes.push_back(static_cast<int>(index));
  }
  // Sorted as numbers, so E2 comes before E10, which an order by name would reverse.
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}
