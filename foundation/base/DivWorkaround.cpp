/*
 * Divides 64-bit integers by shifting and subtracting. The signed version divides the magnitudes
 * and then sets the sign. A divisor of zero gives 0 and leaves the remainder unwritten.
 */
#include "DivWorkaround.h"

#include <climits>

static_assert(sizeof(unsigned long) * CHAR_BIT == 64, "the division walks 64 bits");

namespace {

constexpr unsigned long TOP_BIT = 1UL << 63;

// Unsigned negation also works for LONG_MIN, whose magnitude does not fit in a long.
unsigned long magnitude(long v) { return v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v); }

}  // namespace

unsigned long divMod(unsigned long a, unsigned long b, unsigned long* remainder) {
  if (b == 0) return 0;
  unsigned long mask = 1;
  // Moves b up to the top bit, with mask as its weight. For 7 by 2 the loop below subtracts at
  // mask 2 (7 - 4) and at mask 1 (3 - 2): quotient 3, remainder 1.
  while ((b & TOP_BIT) == 0) {
    b <<= 1;
    mask <<= 1;
  }
  unsigned long quotient = 0;
  for (; mask != 0; b >>= 1, mask >>= 1) {
    if (b <= a) {
      a -= b;
      quotient += mask;
    }
  }
  if (remainder != nullptr) *remainder = a;
  return quotient;
}

long divMod(long a, long b, long* remainder) {
  if (b == 0) return 0;
  unsigned long r = 0;
  const unsigned long q = divMod(magnitude(a), magnitude(b), &r);
  if (remainder != nullptr) *remainder = static_cast<long>(r);
  const bool negative = (a < 0) != (b < 0);
  return static_cast<long>(negative ? 0UL - q : q);
}
