#ifndef VANTREL_PROCEDURESETTINGSRANGES_H
#define VANTREL_PROCEDURESETTINGSRANGES_H

// The values a procedure can be flown with. A turn rate or ground speed outside them would give
// turns of no or endless radius (both divide by the turn rate), a tolerance outside them warnings
// that never or always show; such a value takes the default of ProcedureSettings instead, wherever
// it comes from (a saved flight plan, a factory, a dialog).

#include "IProcedure.h"
#include "units.h"

#include <string>

struct SettingRange {
  double lowest;
  double highest;

  bool holds(double value) const { return value >= lowest && value <= highest; }
};

constexpr SettingRange TURN_RATE_RANGE{0.5, 10.0};                // degrees per second
constexpr SettingRange GROUND_SPEED_RANGE{1.0, 1000.0};           // knots
constexpr SettingRange POSITION_TOLERANCE_RANGE{units::METRES_PER_FOOT, 9260.0};  // metres: 1 ft to 5 NM
constexpr SettingRange ALTITUDE_TOLERANCE_RANGE{units::METRES_PER_FOOT, 3048.0};  // metres: 1 ft to 10,000 ft
constexpr SettingRange SPEED_TOLERANCE_RANGE{1.0, 500.0};         // knots
// A set target altitude, metres.
constexpr SettingRange TARGET_ALTITUDE_RANGE{-500.0, 30000.0};

// Puts the default in place of every value outside its range (a target altitude outside its range
// becomes not set) and returns the names of the values replaced, separated by ", "; empty when all
// were usable.
std::string keepSettingsInRange(ProcedureSettings& settings);

#endif
