/*
 * Picks the unit in one place for both the number and its label, so that the two cannot disagree.
 */
#include "userAltitude.h"

#include "UnitConverter.h"
#include "utf8.h"

#include <cmath>

namespace {

// Feet without a converter or for a choice outside the table.
units::LengthUnit altitudeUnit(const units::UnitConverter* units) {
  return units::lengthUnitOf(units, units::ALTITUDE, units::FEET);
}

}  // namespace

long long altitudeInUserUnit(double feet, const units::UnitConverter* units) {
  // The factor table is indexed by target unit first and source unit second; swapping them would
  // invert the conversion.
  return std::llround(feet * units::UnitConverter::lengthFactors[altitudeUnit(units)][units::FEET]);
}

std::string altitudeUnitLabel(const units::UnitConverter* units) {
  const units::LengthUnit unit = altitudeUnit(units);
  return unit == units::FEET ? "ft" : convertWStringToUtf8String(units->getDefaultUnitLabel(units::ALTITUDE));
}
