/*
 * Rounds to int with halves away from zero; -2.5 gives -3, NaN 0.
 */
#include "roundHalfAway.h"

#include <cmath>
#include <limits>

int roundHalfAway(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = value >= 0.0 ? std::trunc(value + 0.5) : -std::trunc(0.5 - value);
  // Clamped first, as casting a double beyond int's range is undefined.
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}
