#include "settingsFormRange.h"

#include "IniFile.h"
#include "SetupDescriptor.h"
#include "diagnostics.h"
#include "leadingNumber.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

bool beginsWithNumber(const std::string& text) {
  size_t at = text.find_first_not_of(" \t");
  if (at == std::string::npos) return false;
  if (text[at] == '+' || text[at] == '-') ++at;
  if (at < text.size() && text[at] == '.') ++at;
  return at < text.size() && text[at] >= '0' && text[at] <= '9';
}

// The integer held within lowest to highest; empty when it lies within.
std::string heldInteger(const std::string& text, long lowest, long highest) {
  const long value = leadingInteger(text);
  if (value < lowest) return std::to_string(lowest);
  if (value > highest) return std::to_string(highest);
  return std::string();
}

// The choice nearest to the value; empty when a choice is no number or the value is one.
std::string nearestChoice(const std::vector<std::string>& choices, const std::string& text) {
  const double value = leadingDecimal(text);
  std::string nearest;
  double distance = INFINITY;
  for (const std::string& choice : choices) {
    if (choice == text || !beginsWithNumber(choice)) return std::string();
    const double gap = std::fabs(leadingDecimal(choice) - value);
    if (nearest.empty() || gap < distance) {
      nearest = choice;
      distance = gap;
    }
  }
  return distance == 0.0 ? std::string() : nearest;
}

// What the form allows in place of the text; empty when the text lies within.
std::string heldText(const SetupDescriptor::Row& row, const std::string& text) {
  switch (row.type) {
    case SetupValueType::INT:
      return heldInteger(text, INT_MIN, INT_MAX);
    case SetupValueType::DOUBLE:
      // As the readers take it: beyond the range of a double is no finite number either.
      return std::isfinite(std::strtod(text.c_str(), nullptr)) ? std::string() : row.defaultText;
    case SetupValueType::BOOLEAN:
      return heldInteger(text, 0, 1);
    case SetupValueType::ONE_OF:
      return nearestChoice(SetupDescriptor::choices(row.defaultText), text);
    default:  // a colour component
      return heldInteger(text, 0, 255);
  }
}

// A stored value that needs holding is replaced and logged; true when it was.
bool holdValue(IniFile& ini, const std::string& section, const std::string& key, const SetupDescriptor::Row& row) {
  if (!ini.isAvailable(section, key)) return false;
  const std::string text = ini.get(section, key);
  if (!beginsWithNumber(text)) return false;
  const std::string held = heldText(row, text);
  if (held.empty()) return false;
  diag("%s %s = %s lies outside its form's range; %s is used\n", section.c_str(), key.c_str(), text.c_str(),
       held.c_str());
  ini.set(section, key, held);
  return true;
}

}  // namespace

int holdToForm(IniFile& ini, const std::string& section, const std::wstring& descriptor) {
  static const char* const componentSuffixes[4] = {".R", ".G", ".B", ".A"};
  int held = 0;
  for (const SetupDescriptor::Row& row : SetupDescriptor::parse(descriptor)) {
    switch (row.type) {
      case SetupValueType::INT:
      case SetupValueType::DOUBLE:
      case SetupValueType::BOOLEAN:
      case SetupValueType::ONE_OF:
        held += holdValue(ini, section, row.key, row) ? 1 : 0;
        break;
      case SetupValueType::COLOR_RGB:
      case SetupValueType::COLOR_RGBA:
        for (int i = 0; i < (row.type == SetupValueType::COLOR_RGBA ? 4 : 3); ++i)
          held += holdValue(ini, section, row.key + componentSuffixes[i], row) ? 1 : 0;
        break;
      default:
        break;
    }
  }
  return held;
}
