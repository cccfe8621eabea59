/*
 * Rounds numbers and escapes text for the details pages.
 */
#include "detailsMarkup.h"

#include "amlEscape.h"

#include <cmath>
#include <limits>

long long roundHalfAwayFromZero(double value) {
  // Just below 2^63 (about 9.223e18), so the casts cannot overflow; 2.5 gives 3 and -2.5 gives -3.
  constexpr double limit = 9.2e18;
  if (std::isnan(value)) return 0;
  if (value >= limit) return std::numeric_limits<long long>::max();
  if (value <= -limit) return std::numeric_limits<long long>::min();
  return value < 0 ? static_cast<long long>(value - 0.5) : static_cast<long long>(value + 0.5);
}

std::string escapedText(const std::string& text) { return text.empty() ? text : amlText(text); }
