#include "userAltitude.h"

#include "UnitConverter.h"
#include "utf8.h"

#include <cmath>

namespace {

const unsigned int FEET = 1;
const unsigned int LENGTH_UNIT_COUNT = 5;

unsigned int altitudeUnit(const units::UnitConverter* units) {
  if (!units || units->defaultUnits[units::ALTITUDE] >= LENGTH_UNIT_COUNT) return FEET;
  return units->defaultUnits[units::ALTITUDE];
}

}  // namespace

long long altitudeInUserUnit(double feet, const units::UnitConverter* units) {
  return std::llround(feet * units::UnitConverter::lengthFactors[altitudeUnit(units)][FEET]);
}

std::string altitudeUnitLabel(const units::UnitConverter* units) {
  if (!units || altitudeUnit(units) != units->defaultUnits[units::ALTITUDE]) return "ft";
  return convertWStringToUtf8String(units->getDefaultUnitLabel(units::ALTITUDE));
}
