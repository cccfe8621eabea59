/*
 * Reads a thermocouple channel in tenths of a degree and, for elements other than K, corrects it
 * by going from temperature to voltage and back with two different characteristics.
 */
#include "ThermocoupleSensorIndication.h"

#include "Engine_Data.h"

#include <limits>
#include <utility>

namespace {

constexpr double absoluteZero = -273.15;

}  // namespace

ThermocoupleSensorIndication::ThermocoupleSensorIndication(uint8_t input)
    : AEngineSensorIndication(input, "ThcSensor" + std::to_string(input), L"T" + std::to_wstring(input + 1)) {}

void ThermocoupleSensorIndication::loadFromIni(const IniFile& file, const std::string& section) {
  AEngineSensorIndication::loadFromIni(file, section);
  static const std::pair<const char*, Thermocouple::Type> names[] = {
      {"B", Thermocouple::B}, {"E", Thermocouple::E}, {"J", Thermocouple::J}, {"N", Thermocouple::N},
      {"R", Thermocouple::R}, {"S", Thermocouple::S}, {"T", Thermocouple::T}};
  const std::string& text = file.get(section, "type");
  // Set before the search, so a reload with a missing or unknown type falls back to K instead of
  // keeping the earlier one.
  type = Thermocouple::K;
  for (const auto& [name, value] : names) {
    if (text == name) type = value;
  }
}

const std::wstring& ThermocoupleSensorIndication::getIniEditorDefinition() const {
  // The escaped semicolons separate the choices; a bare one ends the entry.
  static const std::wstring definition = baseDefinition() + L"type,Type,K\\;B\\;E\\;J\\;N\\;R\\;S\\;T,ONE_OF;";
  return definition;
}

double ThermocoupleSensorIndication::getValue(const Engine_Data& record) const {
  if (channel >= Engine_Data::THERMOCOUPLE_COUNT) return std::numeric_limits<double>::quiet_NaN();
  const double measured = record.thermocouple[channel] / 10.0;
  // A reading at or below absolute zero is no temperature and is passed on unconverted.
  if (type == Thermocouple::K || measured <= absoluteZero) return measured;
  const double coldJunction = record.coldJunctionTemperature / 10.0;
  const double volts = Thermocouple::calcVoltageFromTemp(measured, Thermocouple::K, coldJunction);
  return Thermocouple::calcTempFromVoltage(volts, type, coldJunction);
}
