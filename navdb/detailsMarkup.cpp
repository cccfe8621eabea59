#include "detailsMarkup.h"

#include "UnitConverter.h"
#include "amlEscape.h"
#include "utf8.h"

#include <cmath>
#include <limits>

namespace {

constexpr int FOOT = 1;
constexpr unsigned int LENGTH_UNITS = 5;
const char* const PARAGRAPH_BREAK = "</text><text>";

// The length of the line break that starts at position i, or 0.
size_t lineBreakAt(const std::string& text, size_t i) {
  static const std::string breaks[] = {";          ", "\\n", "\n"};
  for (const std::string& lineBreak : breaks) {
    if (text.compare(i, lineBreak.size(), lineBreak) == 0) return lineBreak.size();
  }
  return 0;
}

}  // namespace

long long roundHalfAwayFromZero(double value) {
  constexpr double limit = 9.2e18;
  if (std::isnan(value)) return 0;
  if (value >= limit) return std::numeric_limits<long long>::max();
  if (value <= -limit) return std::numeric_limits<long long>::min();
  return value < 0 ? static_cast<long long>(value - 0.5) : static_cast<long long>(value + 0.5);
}

long long feetInAltitudeUnit(const units::UnitConverter* units, double feet) {
  const unsigned int unit = units ? units->defaultUnits[units::ALTITUDE] : FOOT;
  const double factor = unit < LENGTH_UNITS ? units::UnitConverter::lengthFactors[unit][FOOT] : 1.0;
  return roundHalfAwayFromZero(feet * factor);
}

std::string altitudeUnitLabel(const units::UnitConverter* units) {
  return units ? convertWStringToUtf8String(units->getDefaultUnitLabel(units::ALTITUDE)) : std::string();
}

std::string escapedText(const std::string& text) { return text.empty() ? text : amlText(text); }

std::string remarkParagraphs(const std::string& remarks) {
  std::string out;
  size_t start = 0;
  for (size_t i = 0; i < remarks.size();) {
    const size_t length = lineBreakAt(remarks, i);
    if (length == 0) {
      ++i;
      continue;
    }
    out += escapedText(remarks.substr(start, i - start));
    out += PARAGRAPH_BREAK;
    i += length;
    start = i;
  }
  return out + escapedText(remarks.substr(start));
}
