#ifndef VANTREL_EXACTDECIMAL_H
#define VANTREL_EXACTDECIMAL_H

// The decimal number at p: an optional minus sign, digits with an optional full stop among or
// before them, and an optional exponent ("e" or "E", an optional sign, digits). Returns the end of
// what it read, with the value, when that value is the correctly rounded one by a single rounding:
// at most 19 digits making a mantissa below 2^53, times or over a power of ten up to 10^22, both
// exact in a double (about every number that devices and peers write). Null, value untouched, for
// anything else: no digit, or a number that needs the general conversion. An exponent letter
// without digits after it ends the number before the letter, as the C library reads it.
const char* readExactDecimal(const char* p, const char* end, double& value);

#endif
