#ifndef VANTREL_LEADINGNUMBER_H
#define VANTREL_LEADINGNUMBER_H

#include <string_view>

// The number at the start of a text, after white space, as device sentences carry them: in the
// classic notation with a full stop, whatever locale the program runs in. 0 when the text does
// not begin with one.

// An optional sign and decimal digits; beyond the range of long the nearest limit (as strtol).
long leadingInteger(std::string_view text);
// An optional sign, then a decimal number with an optional exponent (or inf or nan); 0 for one
// beyond the range of double. Hexadecimal notation is not read: "0x1A" reads as 0.
double leadingDecimal(std::string_view text);

#endif
