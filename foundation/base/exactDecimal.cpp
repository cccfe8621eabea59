#include "exactDecimal.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr int kMostMantissaDigits = 19;  // 10^19 still fits 64 bits
constexpr uint64_t kExactMantissaLimit = uint64_t{1} << 53;
constexpr int kLargestWidePower = 19;

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The exponent after its letter at p; p moved past it when it has digits. Exponents of more than
// four digits are out of the exact range anyway and read as such.
bool readExponent(const char*& p, const char* end, int& exponent) {
  const char* q = p + 1;
  const bool negative = q < end && *q == '-';
  if (q < end && (*q == '-' || *q == '+')) ++q;
  const char* digits = q;
  int magnitude = 0;
  for (; q < end && isDecimalDigit(*q); ++q)
    if (magnitude < 10000) magnitude = magnitude * 10 + (*q - '0');
  if (q == digits) return false;
  exponent = negative ? -magnitude : magnitude;
  p = q;
  return true;
}

using Wide = unsigned __int128;

// 2^exponent, for exponents of normal doubles.
double powerOfTwo(int exponent) {
  const uint64_t bits = static_cast<uint64_t>(1023 + exponent) << 52;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The number value (plus a fraction below 1 when inexact), of at least 55 bits, correctly rounded:
// its top 64 bits are rounded once, with whether any bit below them is set folded into the lowest,
// which lies under the bit that rounds and so decides only a tie. Returned as a double times 2^scale.
double roundedWide(Wide value, bool inexact, int& scale) {
  const uint64_t high = static_cast<uint64_t>(value >> 64);
  const int dropped = high ? 64 - __builtin_clzll(high) : 0;
  const Wide droppedMask = (static_cast<Wide>(1) << dropped) - 1;
  const uint64_t top = static_cast<uint64_t>(value >> dropped);
  scale = dropped;
  return static_cast<double>(top | ((value & droppedMask) != 0 || inexact ? 1 : 0));
}

// mantissa * 10^exponent correctly rounded, for a mantissa of 54 to 64 bits, which the plain
// product or quotient of doubles would round twice, and an exponent whose power of ten fits 64
// bits. Exact integer arithmetic on 128 bits: a product, or a quotient of the mantissa moved to
// the top bits, which leaves it at least 63 bits.
double wideDecimal(uint64_t mantissa, int exponent) {
  int scale = 0;
  if (exponent >= 0) {
    const double rounded = roundedWide(static_cast<Wide>(mantissa) * kIntegerPowersOfTen[exponent], false, scale);
    return rounded * powerOfTwo(scale);
  }
  const uint64_t divisor = kIntegerPowersOfTen[-exponent];
  const int shift = 63 + __builtin_clzll(mantissa);
  const Wide dividend = static_cast<Wide>(mantissa) << shift;
  const Wide quotient = dividend / divisor;
  const double rounded = roundedWide(quotient, quotient * divisor != dividend, scale);
  return rounded * powerOfTwo(scale - shift);
}

}  // namespace

const char* readExactDecimal(const char* p, const char* end, double& value) {
  const bool negative = p < end && *p == '-';
  if (negative) ++p;
  uint64_t mantissa = 0;
  const char* integerDigits = p;
  p = readDigitRun(p, end, mantissa);
  return readExactDecimalAfterInteger(p, end, negative, mantissa, p - integerDigits, value);
}

const char* readExactDecimalAfterInteger(const char* p, const char* end, bool negative, uint64_t mantissa, long digits,
                                         double& value) {
  // Digits beyond the nineteenth wrap the mantissa around; the number is refused for them below.
  long fractionDigits = 0;
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    p = readDigitRun(p, end, mantissa);
    fractionDigits = p - fraction;
    digits += fractionDigits;
  }
  if (digits == 0 || digits > kMostMantissaDigits) return nullptr;
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E') && !readExponent(p, end, exponent)) exponent = 0;
  exponent -= static_cast<int>(fractionDigits);
  double scaled = 0;
  if (mantissa <= kExactMantissaLimit) {
    if (exponent < -kLargestExactPower || exponent > kLargestExactPower) return nullptr;
    const double magnitude = static_cast<double>(mantissa);
    scaled = exponent < 0 ? magnitude / kExactPowersOfTen[-exponent] : magnitude * kExactPowersOfTen[exponent];
  } else {
    if (exponent < -kLargestWidePower || exponent > kLargestWidePower) return nullptr;
    scaled = wideDecimal(mantissa, exponent);
  }
  value = negative ? -scaled : scaled;
  return p;
}
