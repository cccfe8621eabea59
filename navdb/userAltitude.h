#ifndef VANTREL_USERALTITUDE_H
#define VANTREL_USERALTITUDE_H

#include <string>

namespace units {
class UnitConverter;
}

// Altitudes kept in feet, shown in the user's altitude unit: converted and rounded to the nearest
// integer, halves away from zero. Without a converter (or with an unknown unit) feet are shown.
long long altitudeInUserUnit(double feet, const units::UnitConverter* units);
// The label of that unit ("m", "ft", ...), UTF-8.
std::string altitudeUnitLabel(const units::UnitConverter* units);

#endif
