#ifndef VANTREL_HUMANREADABLESPACE_H
#define VANTREL_HUMANREADABLESPACE_H

#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

// A byte count with two decimals and a unit: below 100 KiB in kilo-, below 100 MiB in mega-, above
// in gigabytes of the base (1000 or 1024); the thresholds stay binary whatever the base, so with
// base 1000 50000 bytes read "50.00KB" and 150000 bytes "0.15MB".
template <typename Char>
std::basic_string<Char> getHumanReadableSpace(double value, double base) {
  const char* unit = "KB";
  double shown = value / base;
  if (value >= 100.0 * 1024 * 1024) {
    unit = "GB";
    shown = value / (base * base * base);
  } else if (value >= 100.0 * 1024) {
    unit = "MB";
    shown = value / (base * base);
  }
  std::ostringstream out;
  out.imbue(std::locale::classic());  // a point as decimal mark whatever the user's locale
  out << std::fixed << std::setprecision(2) << shown << unit;
  std::basic_string<Char> text;
  for (const char c : out.str()) text += static_cast<Char>(c);
  return text;
}

#endif
