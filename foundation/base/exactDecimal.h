#ifndef VANTREL_EXACTDECIMAL_H
#define VANTREL_EXACTDECIMAL_H

#include <cstdint>
#include <cstring>

// The decimal number at p: an optional minus sign, digits with an optional full stop among or
// before them, and an optional exponent ("e" or "E", an optional sign, digits). Returns the end of
// what it read, with the value, when that value is the correctly rounded one by a single rounding:
// at most 19 digits making a mantissa below 2^53, times or over a power of ten up to 10^22, both
// exact in a double, or a larger mantissa times or over a power of ten up to 10^19, in integer
// arithmetic (about every number that devices and peers write). Null, value untouched, for
// anything else: no digit, or a number that needs the general conversion. An exponent letter
// without digits after it ends the number before the letter, as the C library reads it.
const char* readExactDecimal(const char* p, const char* end, double& value);
// The same for a number whose sign and integer digits are read already: p follows them, mantissa
// is their value as readDigitRun takes it and digits their count.
const char* readExactDecimalAfterInteger(const char* p, const char* end, bool negative, uint64_t mantissa, long digits,
                                         double& value);

// 10^0 to 10^19, every power of ten that 64 bits hold.
inline constexpr uint64_t kIntegerPowersOfTen[] = {1,
                                                   10,
                                                   100,
                                                   1000,
                                                   10000,
                                                   100000,
                                                   1000000,
                                                   10000000,
                                                   100000000,
                                                   1000000000,
                                                   10000000000,
                                                   100000000000,
                                                   1000000000000,
                                                   10000000000000,
                                                   100000000000000,
                                                   1000000000000000,
                                                   10000000000000000,
                                                   100000000000000000,
                                                   1000000000000000000,
                                                   10000000000000000000u};

// The run of decimal digits at p, before end, taken into value as value * 10 + digit for each digit
// (wrapping beyond 64 bits); returns the end of the run. Where eight bytes can be read, a run of up
// to eight digits costs a few operations and no branch on its length, which is hard to predict.
inline const char* readDigitRun(const char* p, const char* end, uint64_t& value) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // The value of eight digit values, the first in the lowest byte.
  const auto eightDigits = [](uint64_t digits) {
    digits = digits * 10 + (digits >> 8);
    return (((digits & 0x000000FF000000FF) * (100 + (uint64_t{1000000} << 32))) +
            (((digits >> 16) & 0x000000FF000000FF) * (1 + (uint64_t{10000} << 32)))) >>
           32;
  };
  while (end - p >= 8) {
    uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    // A byte's top bit marks it not a digit; the marks above the first are not used, which the
    // borrows and carries out of it may have spoilt.
    const uint64_t digits = bytes - 0x3030303030303030;
    const uint64_t notDigit = ((bytes + 0x4646464646464646) | digits) & 0x8080808080808080;
    if (!notDigit) {
      value = value * 100000000 + eightDigits(digits);
      p += 8;
      continue;
    }
    const int count = __builtin_ctzll(notDigit) / 8;
    if (count == 0) return p;
    // The run's digits moved to the top, below them zeros, which read as leading zeros.
    value = value * kIntegerPowersOfTen[count] + eightDigits(digits << (8 * (8 - count)));
    return p + count;
  }
#endif
  for (; p < end && *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<uint64_t>(*p - '0');
  return p;
}

#endif
