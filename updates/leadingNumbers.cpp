/*
 * Reads the decimal digits at the start of a text, stopping at the first other character, and
 * clamps to the type's range instead of wrapping. Without digits the result is 0.
 */
#include "leadingNumbers.h"

#include <limits>

uint64_t leadingUnsigned(const std::string& text) {
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so value * 10 + digit cannot wrap: after 1844674407370955161 a 5
    // still fits, a 6 gives the maximum.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::numeric_limits<uint64_t>::max();
    value = value * 10 + digit;
  }
  return value;
}

int64_t leadingSigned(const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const uint64_t magnitude = leadingUnsigned(negative ? text.substr(1) : text);
  const uint64_t largest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (!negative) return static_cast<int64_t>(magnitude < largest ? magnitude : largest);
  // A magnitude of 2^63 or more gives the minimum directly, as it has no positive int64_t to
  // negate; "-12ab" gives -12.
  return magnitude > largest ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
}
