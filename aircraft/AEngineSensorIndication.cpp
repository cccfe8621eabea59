#include "AEngineSensorIndication.h"

#include "timing.h"
#include "utf8.h"

#include <cmath>
#include <utility>

namespace {

// -ln(0.15): a previous value keeps the weight 0.15 after one second.
constexpr double decayRate = 1.8971199848858813;
constexpr double shortestStep = 0.1;

}  // namespace

AEngineSensorIndication::AEngineSensorIndication(uint8_t channel, std::string iniName, std::wstring interfaceName)
    : channel(channel), iniName(std::move(iniName)), interfaceName(std::move(interfaceName)),
      filter(decayRate, shortestStep) {}

const std::wstring& AEngineSensorIndication::baseDefinition() {
  static const std::wstring definition = L"name,Name,,STRING;";
  return definition;
}

void AEngineSensorIndication::loadFromIni(const IniFile& file, const std::string& section) {
  name = breakName(convertUtf8ToWString(file.get(section, "name")));
}

// The positions h, h - 1, h + 1, h - 2, h + 2, ... from the middle h = n / 2 outwards, never the
// first character: the first underscore found becomes a line break.
std::wstring AEngineSensorIndication::breakName(std::wstring name) {
  const size_t half = name.size() / 2;
  for (size_t d = 0; d < half; ++d) {
    for (size_t position : {half - d, half + d}) {
      if (name[position] != L'_') continue;
      name[position] = L'\n';
      return name;
    }
  }
  return name;
}

double AEngineSensorIndication::getFilteredValue(const Engine_Data& record) {
  const double value = getValue(record);
  if (!std::isfinite(value)) {
    filter.reset(value);
    return value;
  }
  return filter.update(value, getSecs());
}
