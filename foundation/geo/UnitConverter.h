#ifndef VANTREL_UNITCONVERTER_H
#define VANTREL_UNITCONVERTER_H

#include "units.h"

#include <cstdint>
#include <string>

class IniFile;

namespace units {

// The names are also the ini keys of the choices. Its type is fixed so that an unknown number is a
// Quantity value, which the converter reads as TEMPERATURE.
enum Quantity : int { DISTANCE = 0, ALTITUDE = 1, SPEED = 2, VERTICAL_SPEED = 3, PRESSURE = 4, TEMPERATURE = 5 };
// The places of the length units in the tables below and in the DISTANCE and ALTITUDE choices.
enum LengthUnit : uint32_t { METRES = 0, FEET = 1, KILOMETRES = 2, NAUTICAL_MILES = 3, STATUTE_MILES = 4 };
constexpr uint32_t LENGTH_UNIT_COUNT = 5;
// The places of the pressure units in the PRESSURE choice.
enum PressureUnit : uint32_t { INCHES_OF_MERCURY = 0, HECTOPASCALS = 1 };
constexpr uint32_t PRESSURE_UNIT_COUNT = 2;

enum SpeedUnit : uint32_t { METRES_PER_SECOND = 0, FEET_PER_MINUTE = 1, KNOTS = 2, KILOMETRES_PER_HOUR = 3, MILES_PER_HOUR = 4 };
constexpr uint32_t SPEED_UNIT_COUNT = 5;

enum TemperatureUnit : uint32_t { CELSIUS = 0, FAHRENHEIT = 1 };
constexpr uint32_t TEMPERATURE_UNIT_COUNT = 2;

// The user's display unit per quantity, the conversion tables and the unit labels.
// Unit indices: lengths m, ft, km, NM, SM; speeds m/s, ft/min, knots, km/h, mph; pressures Hg, mbar;
// temperatures Celcius, Fahrenheit. A value kept in unit `from` is shown in unit `to` as
// value * factors[to][from] (plus temperatureOffsets[to][from] for temperatures).
class UnitConverter {
 public:
  // true: NM, ft, knots, ft/min, Hg, Fahrenheit; false: km, m, km/h, m/s, mbar, Celcius.
  explicit UnitConverter(bool aviationUnits);

  // The label of the chosen unit of the quantity; empty for an index outside its table.
  const std::wstring& getDefaultUnitLabel(Quantity quantity) const;
  // The descriptor from which the settings form edits the six choices.
  const std::wstring& getIniEditorCfg() const;
  // Takes every choice stored under the quantity's key whose unit name is known (exact, with case);
  // the others keep their unit.
  void readDefaultUnitsFromIni(IniFile* ini, const std::string& section);

  uint32_t defaultUnits[6];

  // The uneven roundings (3.2808 one way, 0.3048 the other) are the values stored settings were
  // shown with; they are kept as they are.
  static constexpr double lengthFactors[LENGTH_UNIT_COUNT][LENGTH_UNIT_COUNT] = {
      {1, METRES_PER_FOOT, 1000, METRES_PER_NAUTICAL_MILE, 1609.344},
      {3.2808, 1, 3280.8, 6076.0416, 5279.9357952},
      {0.001, 0.0003048, 1, 1.852, 1.609344},
      {0.0005399568034557236, 0.0001645808349962581, 0.5399568034557235, 1, 0.8689762419006479},
      {0.0006213711922373339, 0.0001893962424522476, 0.621371192237334, 1.1507794480235425, 1},
  };
  static constexpr double speedFactors[5][5] = {
      {1, 0.00508, 0.5144444444444445, 0.2777777777777778, 0.44704},
      {196.85039370078738, 1, 101.268591426, 54.6806649169, 88},
      {1.9438444924406046, 0.00987473, 1, 0.5399568034557235, 0.8689762419006479},
      {3.6, 0.018288, 1.852, 1, 1.609344},
      {2.2369362920544025, 0.011363636363636364, 1.1507794480235425, 0.621371192237334, 1},
  };
  static constexpr double pressureFactors[PRESSURE_UNIT_COUNT][PRESSURE_UNIT_COUNT] = {
      {1, INCHES_OF_MERCURY_PER_HECTOPASCAL}, {33.863867253640365, 1}};
  static constexpr double temperatureFactors[2][2] = {{1, 0.5555555555555556}, {1.8, 1}};
  static constexpr double temperatureOffsets[2][2] = {{0, -17.77777777777778}, {32, 0}};
};

// The user's unit of a length quantity (DISTANCE or ALTITUDE); the fallback without a converter
// or for a choice outside the table.
LengthUnit lengthUnitOf(const UnitConverter* converter, Quantity quantity, LengthUnit fallback);
// The user's pressure unit, read the same way.
PressureUnit pressureUnitOf(const UnitConverter* converter, PressureUnit fallback);
// The user's unit of a speed quantity (SPEED or VERTICAL_SPEED), read the same way.
SpeedUnit speedUnitOf(const UnitConverter* converter, Quantity quantity, SpeedUnit fallback);
// The factor from knots into the unit.
constexpr double perKnot(SpeedUnit unit) { return UnitConverter::speedFactors[unit][KNOTS]; }
// A speed of one unit in metres per second, and one metre per second in the unit.
constexpr double metresPerSecondPer(SpeedUnit unit) { return UnitConverter::speedFactors[METRES_PER_SECOND][unit]; }
constexpr double perMetrePerSecond(SpeedUnit unit) { return UnitConverter::speedFactors[unit][METRES_PER_SECOND]; }
// The user's temperature unit, read the same way.
TemperatureUnit temperatureUnitOf(const UnitConverter* converter, TemperatureUnit fallback);
// A temperature in degrees Celsius in the unit.
constexpr double fromCelsius(double celsius, TemperatureUnit unit) {
  return celsius * UnitConverter::temperatureFactors[unit][CELSIUS] + UnitConverter::temperatureOffsets[unit][CELSIUS];
}
// Metres and kilometres; the map counts long distances in kilometres then, else in nautical miles.
constexpr bool isMetric(LengthUnit unit) { return unit == METRES || unit == KILOMETRES; }
constexpr LengthUnit longDistanceUnit(LengthUnit chosen) { return isMetric(chosen) ? KILOMETRES : NAUTICAL_MILES; }
// A length of one unit in metres, and one metre in the unit.
constexpr double metresPer(LengthUnit unit) { return UnitConverter::lengthFactors[METRES][unit]; }
constexpr double perMetre(LengthUnit unit) { return UnitConverter::lengthFactors[unit][METRES]; }

}  // namespace units

#endif
