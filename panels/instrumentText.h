#ifndef VANTREL_INSTRUMENTTEXT_H
#define VANTREL_INSTRUMENTTEXT_H

// The numbers the instruments write every frame, formatted in place without allocating: a decimal
// point whatever the locale, rounded half away from zero, no sign on a value that rounds to zero.

#include <cstddef>

struct ShortText {
  static constexpr size_t CAPACITY = 32;
  wchar_t text[CAPACITY] = {};
  const wchar_t* c_str() const { return text; }
};

// The value with the number of decimals (0 to 3), then the suffix (cut to what fits).
ShortText fixedText(double value, int decimals, const wchar_t* suffix = L"");
// A turn rate: one decimal and the unit, "3.0 °/s".
inline ShortText turnRateText(double degreesPerSecond) { return fixedText(degreesPerSecond, 1, L" \u00b0/s"); }

#endif
