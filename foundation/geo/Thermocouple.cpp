/*
 * Converts by interpolating in sorted maps, one pair per type. The forward maps are filled from
 * the constant point arrays and the reverse ones by swapping their keys and values. Both sets are
 * built on first use and then kept, so the references handed out stay valid until program exit.
 */
#include "Thermocouple.h"

#include "ThermocoupleTables.h"

#include <array>
#include <iterator>

namespace {

constexpr std::size_t TYPE_COUNT = 8;
// The fill loop and tableIndex both rely on this count.
static_assert(sizeof(thermocouple_tables::TABLES) / sizeof(thermocouple_tables::TABLES[0]) == TYPE_COUNT,
              "one table per type");

using Tables = std::array<std::map<double, double>, TYPE_COUNT>;

// Later temperatures overwrite earlier ones, so a shared voltage keeps the highest temperature.
std::map<double, double> reverse(const std::map<double, double>& forward) {
  std::map<double, double> result;
  for (const auto& entry : forward) result[entry.second] = entry.first;
  return result;
}

const Tables& forwardTables() {
  static const Tables tables = [] {
    Tables t;
    for (std::size_t i = 0; i < TYPE_COUNT; ++i) {
      const thermocouple_tables::Table& source = thermocouple_tables::TABLES[i];
      for (std::size_t p = 0; p < source.count; ++p) t[i][source.points[p].temperature] = source.points[p].voltage;
    }
    return t;
  }();
  return tables;
}

const Tables& reverseTables() {
  static const Tables tables = [] {
    Tables t;
    // Calling forwardTables() here builds the forward set first, whichever direction is asked for
    // first.
    for (std::size_t i = 0; i < TYPE_COUNT; ++i) t[i] = reverse(forwardTables()[i]);
    return t;
  }();
  return tables;
}

std::size_t tableIndex(Thermocouple::Type type) {
  // A negative value wraps to a huge index, so one comparison catches both -1 and 8.
  const auto index = static_cast<std::size_t>(type);
  return index < TYPE_COUNT ? index : static_cast<std::size_t>(Thermocouple::K);
}

// Linear interpolation between the neighbouring entries; the end values outside the table.
double lookUp(const std::map<double, double>& table, double x) {
  const auto upper = table.lower_bound(x);
  // Past the last key; std::prev needs a table with at least one entry.
  if (upper == table.end()) return std::prev(upper)->second;
  if (upper == table.begin()) return upper->second;
  const auto lower = std::prev(upper);
  const double a = lower->first, b = upper->first;
  // Keys are distinct, so b - a is never zero. Between 10 -> 1 and 20 -> 3, x = 12.5 gives 0.75 +
  // 0.75 = 1.5.
  return lower->second * (b - x) / (b - a) + upper->second * (x - a) / (b - a);
}

}  // namespace

namespace Thermocouple {

const std::map<double, double>& temp2voltage(Type type) { return forwardTables()[tableIndex(type)]; }

const std::map<double, double>& voltage2temp(Type type) { return reverseTables()[tableIndex(type)]; }

double calcVoltageFromTemp(double temperature, Type type, double coldJunctionTemperature) {
  return lookUp(temp2voltage(type), temperature - coldJunctionTemperature);
}

double calcTempFromVoltage(double voltage, Type type, double coldJunctionTemperature) {
  // Added after the lookup, so a held end value is shifted too.
  return lookUp(voltage2temp(type), voltage) + coldJunctionTemperature;
}

}  // namespace Thermocouple
