/*
 * Writes a rounded number and its suffix into a fixed-size text, taking the digits from the lowest
 * up and then copying them in reverse.
 */
#include "instrumentText.h"

#include <cmath>

ShortText fixedText(double value, int decimals, const wchar_t* suffix) {
  ShortText out;
  decimals = decimals < 0 ? 0 : (decimals > 3 ? 3 : decimals);
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::fabs(value) * scale;
  // Beyond this the instruments show no sensible number; keep the digits within the text.
  const long long units = scaled < 1e15 ? std::llround(scaled) : 999999999999999LL;
  wchar_t digits[24];
  size_t n = 0;
  long long rest = units;
  // Runs on past the last nonzero digit until one stands before the point: 0.05 with two decimals
  // gives 5, 0, 0.
  do {
    digits[n++] = static_cast<wchar_t>(L'0' + rest % 10);
    rest /= 10;
  } while (rest > 0 || n <= static_cast<size_t>(decimals));
  size_t at = 0;
  // Tests the rounded value, so -0.04 with one decimal shows 0.0 without a minus.
  if (value < 0 && units != 0) out.text[at++] = L'-';
  while (n > 0) {
    out.text[at++] = digits[--n];
    if (decimals > 0 && n == static_cast<size_t>(decimals)) out.text[at++] = L'.';
  }
  // A long suffix is cut to leave room for the terminator.
  for (; suffix && *suffix && at + 1 < ShortText::CAPACITY; ++suffix) out.text[at++] = *suffix;
  out.text[at] = L'\0';
  return out;
}
