#ifndef VANTREL_UNITS_H
#define VANTREL_UNITS_H

// The conversion factors and constants that computations, stored data and the unit tables share.
// A value in the unit after PER times the factor is in the unit before it.
namespace units {

constexpr double METRES_PER_FOOT = 0.3048;
constexpr double METRES_PER_NAUTICAL_MILE = 1852.0;
// Visibilities in North American weather reports are given in statute miles.
constexpr double METRES_PER_STATUTE_MILE = 1609.344;
// Cut after nine decimals (1852 / 3600 is 0.51444…): sentences, peers and turn radii were computed with it.
constexpr double METRES_PER_SECOND_PER_KNOT = 0.514444444;
// The inches of mercury that pressures are shown in.
constexpr double INCHES_OF_MERCURY_PER_HECTOPASCAL = 0.02953;
// The exact factor (3386.383613011467 Pa per inch) that altimeter settings in reports are read with.
constexpr double HECTOPASCALS_PER_INCH_OF_MERCURY = 33.86383613011467;
// The sea-level pressure of the standard atmosphere; pressure altitudes are read against it.
constexpr double STANDARD_PRESSURE_HECTOPASCAL = 1013.25;
// The same pressure as simulators and altimeters in inches give it, to four decimals.
constexpr double STANDARD_PRESSURE_INCHES_OF_MERCURY = 29.9213;

}  // namespace units

#endif
