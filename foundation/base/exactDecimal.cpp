#include "exactDecimal.h"

#include <cstdint>

namespace {

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr int kMostMantissaDigits = 19;  // 10^19 still fits 64 bits
constexpr uint64_t kExactMantissaLimit = uint64_t{1} << 53;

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
  if (digits == 0 || digits > kMostMantissaDigits || mantissa > kExactMantissaLimit) return nullptr;
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E') && !readExponent(p, end, exponent)) exponent = 0;
  exponent -= static_cast<int>(fractionDigits);
  if (exponent < -kLargestExactPower || exponent > kLargestExactPower) return nullptr;
  const double magnitude = static_cast<double>(mantissa);
  const double scaled = exponent < 0 ? magnitude / kExactPowersOfTen[-exponent] : magnitude * kExactPowersOfTen[exponent];
  value = negative ? -scaled : scaled;
  return p;
}
