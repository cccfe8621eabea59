/*
 * Turns stored unit names into indices and indices into display labels, separately for each of the
 * six quantities. The constructor fills defaultUnits with a preset, and readDefaultUnitsFromIni
 * then replaces the entries whose stored name is known. An index means nothing without its
 * quantity: kindOf picks the name map and label list it belongs to, so 2 is km for a length but
 * knots for a speed. The free functions at the end hand the same indices to callers as typed enum
 * values, or a fallback when there is no converter.
 */
#include "UnitConverter.h"

#include "IniFile.h"

#include <map>
#include <vector>

namespace units {

namespace {

// Each element mapped to its position; a later equal element overwrites an earlier one.
template <typename T>
std::map<T, unsigned int> reverseMapping(const std::vector<T>& elements) {
  std::map<T, unsigned int> result;
  for (unsigned int i = 0; i < elements.size(); ++i) result[elements[i]] = i;
  return result;
}

// Names stored in the settings, display labels and the settings descriptor.
struct UnitTables {
  std::vector<std::string> lengthNames{"m", "ft", "km", "NM", "SM"};
  std::vector<std::string> speedNames{"m/s", "ft/min", "knots", "km/h", "mph"};
  std::vector<std::string> pressureNames{"Hg", "mbar"};
  std::vector<std::string> tempNames{"Celcius", "Fahrenheit"};
  // Members are initialised in declaration order, so the name lists must stay above the maps built
  // from them.
  std::map<std::string, unsigned int> name2Length = reverseMapping(lengthNames);
  std::map<std::string, unsigned int> name2Speed = reverseMapping(speedNames);
  std::map<std::string, unsigned int> name2Pressure = reverseMapping(pressureNames);
  std::map<std::string, unsigned int> name2Temp = reverseMapping(tempNames);
  // Labels share their positions with the names above, though the text may differ: speed index 2
  // is stored as knots and shown as kts.
  std::vector<std::wstring> lengthLabels{L"m", L"ft", L"km", L"NM", L"SM"};
  std::vector<std::wstring> speedLabels{L"m/s", L"ft/min", L"kts", L"km/h", L"mph"};
  std::vector<std::wstring> pressureLabels{L"Hg", L"mbar"};
  std::vector<std::wstring> tempLabels{L"\u00b0C", L"\u00b0F"};
  // Each choice must be spelled exactly as in the name lists, because a stored choice is looked up
  // by exact match. The order here is free: DISTANCE offers NM first although its index is 3.
  std::wstring cfg =
      L"DISTANCE,Distance Unit:,NM\\;m\\;ft\\;km\\;SM,ONE_OF;"
      L"ALTITUDE,Altitude Unit:,ft\\;m\\;km\\;NM\\;SM,ONE_OF;"
      L"SPEED,Speed Unit:,knots\\;m/s\\;ft/min\\;km/h\\;mph,ONE_OF;"
      L"VERTICAL_SPEED,Vertical Speed Unit:,ft/min\\;m/s\\;knots\\;km/h\\;mph,ONE_OF;"
      L"PRESSURE,Pressure Unit:,Hg\\;mbar,ONE_OF;"
      L"TEMPERATURE,Temperature Unit:,Celcius\\;Fahrenheit,ONE_OF;";
};

// Built on first use, so converters made during other units' static initialisation find it ready.
const UnitTables& tables() {
  static const UnitTables instance;
  return instance;
}

// Keys in the order of Quantity.
const char* const KEYS[6] = {"DISTANCE", "ALTITUDE", "SPEED", "VERTICAL_SPEED", "PRESSURE", "TEMPERATURE"};

// The kind of unit of a quantity: 0 length, 1 speed, 2 pressure, 3 temperature (also any other value).
unsigned int kindOf(Quantity quantity) {
  switch (quantity) {
    case DISTANCE:
    case ALTITUDE:
      return 0;
    case SPEED:
    case VERTICAL_SPEED:
      return 1;
    case PRESSURE:
      return 2;
    default:
      return 3;
  }
}

const std::map<std::string, unsigned int>& namesOf(Quantity quantity) {
  const UnitTables& t = tables();
  // The order of the entries must follow the numbers returned by kindOf.
  const std::map<std::string, unsigned int>* maps[] = {&t.name2Length, &t.name2Speed, &t.name2Pressure,
                                                       &t.name2Temp};
  return *maps[kindOf(quantity)];
}

const std::vector<std::wstring>& labelsOf(Quantity quantity) {
  const UnitTables& t = tables();
  const std::vector<std::wstring>* labels[] = {&t.lengthLabels, &t.speedLabels, &t.pressureLabels, &t.tempLabels};
  return *labels[kindOf(quantity)];
}

}  // namespace

// The presets are positions in the name lists, given in the order of Quantity.
UnitConverter::UnitConverter(bool aviationUnits)
    : defaultUnits{aviationUnits ? 3u : 2u, aviationUnits ? 1u : 0u, aviationUnits ? 2u : 3u,
                   aviationUnits ? 1u : 0u, aviationUnits ? 0u : 1u, aviationUnits ? 1u : 0u} {}

const std::wstring& UnitConverter::getDefaultUnitLabel(Quantity quantity) const {
  static const std::wstring none;
  const std::vector<std::wstring>& labels = labelsOf(quantity);
  // An unknown quantity gets the temperature labels from kindOf, so its index must come from the
  // temperature slot too.
  const unsigned int slot = quantity >= DISTANCE && quantity <= TEMPERATURE ? quantity : TEMPERATURE;
  const uint32_t index = defaultUnits[slot];
  // The indices are public and can hold a number past the list; the static empty string gives the
  // returned reference something that outlives the call.
  return index < labels.size() ? labels[index] : none;
}

const std::wstring& UnitConverter::getIniEditorCfg() const { return tables().cfg; }

void UnitConverter::readDefaultUnitsFromIni(IniFile* ini, const std::string& section) {
  if (ini == nullptr) return;
  for (unsigned int q = DISTANCE; q <= TEMPERATURE; ++q) {
    const auto& names = namesOf(static_cast<Quantity>(q));
    // A stored "knots" under SPEED finds 2, which becomes the new index; a name missing from the
    // map leaves the preset in place.
    const auto found = names.find(ini->get(section, KEYS[q]));
    if (found != names.end()) defaultUnits[q] = found->second;
  }
}

LengthUnit lengthUnitOf(const UnitConverter* converter, Quantity quantity, LengthUnit fallback) {
  // Only the size of the index is tested, not its kind: asked for SPEED with knots chosen, this
  // would return index 2 as KILOMETRES. Callers must therefore pass DISTANCE or ALTITUDE.
  if (!converter || converter->defaultUnits[quantity] >= LENGTH_UNIT_COUNT) return fallback;
  return static_cast<LengthUnit>(converter->defaultUnits[quantity]);
}

SpeedUnit speedUnitOf(const UnitConverter* converter, Quantity quantity, SpeedUnit fallback) {
  if (!converter || converter->defaultUnits[quantity] >= SPEED_UNIT_COUNT) return fallback;
  return static_cast<SpeedUnit>(converter->defaultUnits[quantity]);
}

TemperatureUnit temperatureUnitOf(const UnitConverter* converter, TemperatureUnit fallback) {
  if (!converter || converter->defaultUnits[TEMPERATURE] >= TEMPERATURE_UNIT_COUNT) return fallback;
  return static_cast<TemperatureUnit>(converter->defaultUnits[TEMPERATURE]);
}

PressureUnit pressureUnitOf(const UnitConverter* converter, PressureUnit fallback) {
  if (!converter || converter->defaultUnits[PRESSURE] >= PRESSURE_UNIT_COUNT) return fallback;
  return static_cast<PressureUnit>(converter->defaultUnits[PRESSURE]);
}

}  // namespace units
