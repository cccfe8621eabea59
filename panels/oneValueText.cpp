#include "oneValueText.h"

#include <clocale>
#include <cmath>
#include <cstdio>

void appendWholeText(std::wstring& out, long value) {
  // Digits from the last one, on the magnitude as unsigned so that the most negative value has one.
  wchar_t digits[24];
  size_t n = 0;
  unsigned long rest = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[n++] = static_cast<wchar_t>(L'0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  if (value < 0) out += L'-';
  while (n > 0) out += digits[--n];
}

void appendTwoDigitText(std::wstring& out, long value) {
  if (value < 10) out += L'0';
  appendWholeText(out, value);
}

void appendRoundedText(std::wstring& out, double value) { appendWholeText(out, std::lround(value)); }


void appendRoundedToTensText(std::wstring& out, double value) { appendWholeText(out, std::lround(value / 10.0) * 10); }


void appendDurationText(std::wstring& out, long seconds) {
  appendTwoDigitText(out, seconds / 3600);
  out += L':';
  appendTwoDigitText(out, (seconds / 60) % 60);
  out += L':';
  appendTwoDigitText(out, seconds % 60);
}


void appendClockText(std::wstring& out, long seconds) { appendDurationText(out, seconds % (24 * 3600)); }


void appendPressureText(std::wstring& out, double hectopascals, units::PressureUnit unit) {
  const double value = hectopascals * units::UnitConverter::pressureFactors[unit][units::HECTOPASCALS];
  // Fixed notation as the classic locale writes it; room for the widest double in it.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", unit == units::INCHES_OF_MERCURY ? 2 : 0, value);
  // Whatever decimal mark the C locale has, the text has a full stop.
  const char mark = *std::localeconv()->decimal_point;
  for (const char* c = text; *c; ++c) out += *c == mark ? L'.' : static_cast<wchar_t>(*c);
}

