/*
 * Formats the flight-plan estimates as text and parses numbers typed by the user.
 */
#include "flightPlanText.h"

#include "convertTo.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <sstream>

namespace flightplantext {

std::wstring distance(const std::wstring& unitLabel, double distance) {
  return L"Total distance [" + unitLabel + L"]: " + roundToString<wchar_t>(distance, 1);
}

std::wstring time(const std::wstring& speedLabel, double hours) {
  const double seconds = std::round(hours * 3600.0);
  std::wstring text = speedLabel + L": ";
  // Written as a negated range so that NaN fails too. 1.2 hours give 4320 s, 72 minutes and thus
  // 01:12.
  if (!(seconds >= 0.0 && seconds <= 604799.0)) return text;
  const long whole = static_cast<long>(seconds);
  const long minutes = whole / 60 + (whole % 60 > 30 ? 1 : 0);
  wchar_t clock[32];
  std::swprintf(clock, 32, L" %02ld:%02ldh", minutes / 60, minutes % 60);
  return text + clock;
}

std::wstring fuel(double hours, double flowPerHour) { return L"/h: " + roundToString<wchar_t>(hours * flowPerHour, 1); }

double number(const std::wstring& text) {
  std::wistringstream stream(text);
  // The classic locale fixes the point as decimal sign whatever the system's language: "12.5 kt"
  // gives 12.5, while "12,5" stops at 12.
  stream.imbue(std::locale::classic());
  double value = 0.0;
  if (!(stream >> value) || !std::isfinite(value)) return 0.0;
  return value;
}

}  // namespace flightplantext
