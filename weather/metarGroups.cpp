#include "metarGroups.h"

#include "convertTo.h"
#include "stringUtils.h"
#include "units.h"

#include <cmath>
#include <limits>

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// count digits at pos (count 0 accepts nothing); false when the token is too short or one is not a digit.
bool readDigits(const std::string& token, size_t pos, size_t count, int& value) {
  if (count == 0 || pos + count > token.size()) return false;
  int result = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (!isDigit(token[i])) return false;
    result = result * 10 + (token[i] - '0');
  }
  value = result;
  return true;
}

// The value of a run of at most nine digits.
int digitsValue(const std::string& digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool allDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// Digits with at most one decimal point, beginning with a digit: a count of metres or miles.
bool isUnsignedDecimal(const std::string& text) {
  if (text.empty() || !isDigit(text[0])) return false;
  bool point = false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (!isDigit(c)) {
      return false;
    }
  }
  return true;
}

// "M" followed by digits, as temperatures below zero are written.
bool readSignedTemperature(const std::string& text, int& value) {
  const bool negative = !text.empty() && text[0] == 'M';
  const std::string digits = negative ? text.substr(1) : text;
  if (!allDigits(digits) || digits.size() > 2) return false;
  value = digitsValue(digits);
  if (negative) value = -value;
  return true;
}

double metresPerUnit(const std::string& unit) {
  if (unit == "SM") return units::METRES_PER_STATUTE_MILE;
  if (unit == "NM") return units::METRES_PER_NAUTICAL_MILE;
  return 0.0;
}

// A distance in miles with its unit: 6SM, 1/2SM, 1.5NM. False for a zero denominator.
bool readMiles(const std::string& body, double factor, double& metres) {
  if (isUnsignedDecimal(body)) {
    metres = convertStringTo<double>(body) * factor;
    return true;
  }
  const size_t slash = body.find('/');
  if (slash == std::string::npos) return false;
  const std::string numerator = body.substr(0, slash);
  const std::string denominator = body.substr(slash + 1);
  if (!allDigits(numerator) || !allDigits(denominator) || numerator.size() > 3 || denominator.size() > 3) {
    return false;
  }
  const int divisor = digitsValue(denominator);
  if (divisor == 0) return false;
  metres = digitsValue(numerator) * factor / divisor;
  return true;
}

// A visibility in miles with its unit and an optional P (more than) or M (less than) in front.
bool readMilesGroup(const std::string& token, double& metres, VisibilityBound& bound) {
  if (token.size() < 3) return false;
  const double factor = metresPerUnit(token.substr(token.size() - 2));
  if (factor == 0.0) return false;
  std::string body = token.substr(0, token.size() - 2);
  bound = VisibilityBound::Exact;
  if (!body.empty() && (body[0] == 'P' || body[0] == 'M')) {
    bound = body[0] == 'P' ? VisibilityBound::MoreThan : VisibilityBound::LessThan;
    body.erase(0, 1);
  }
  return readMiles(body, factor, metres);
}

bool fitsInt(double value) {
  return std::isfinite(value) && std::fabs(value) < std::numeric_limits<int>::max() / 2;
}

// The amount of a cloud group's first three characters; false for none.
bool readCloudAmount(const std::string& token, Ceiling::Type& amount) {
  static const struct {
    const char* prefix;
    Ceiling::Type amount;
  } amounts[] = {{"FEW", Ceiling::Few},       {"SCT", Ceiling::Scattered}, {"BKN", Ceiling::Broken},
                 {"OVC", Ceiling::Overcast}, {"///", Ceiling::AmountUnknown}};
  for (const auto& entry : amounts) {
    if (token.compare(0, 3, entry.prefix) != 0) continue;
    amount = entry.amount;
    return true;
  }
  return false;
}

// The convective cloud named after amount and height; other cloud types (BKN090AC) and "///" (type
// not measured) name none.
Ceiling::Convection convectionOf(const std::string& suffix) {
  if (suffix == "CB") return Ceiling::Cumulonimbus;
  return suffix == "TCU" ? Ceiling::ToweringCumulus : Ceiling::NoConvection;
}

}  // namespace

bool parsePhenomena(std::list<Phenomena::Data>& phenomena, const std::string& token) {
  if (token.empty()) return false;
  std::list<Phenomena::Data> decoded;
  char pending = 0;
  for (const char c : token) {
    if (c == '+' || c == '-') {
      if (pending) return false;
      decoded.push_back({c == '+' ? Phenomena::Heavy : Phenomena::Light, Phenomena::IntensityProximity});
      continue;
    }
    if (!pending) {
      pending = c;
      continue;
    }
    Phenomena::Data data{};
    if (!Phenomena::findCode(pending, c, data)) return false;
    decoded.push_back(data);
    pending = 0;
  }
  if (pending || decoded.empty()) return false;
  phenomena.splice(phenomena.end(), decoded);
  return true;
}

bool parseProbability(int& percent, const std::string& token) {
  if (!isStringPrefixEqual(token, std::string("PROB"))) return false;
  const std::string rest = token.substr(4);
  if (rest.empty()) {
    percent = 0;
    return true;
  }
  if (!allDigits(rest) || rest.size() > 3) return false;
  percent = digitsValue(rest);
  return true;
}

bool parseTempAndDewpoint(int& temperature, int& dewPoint, const std::string& token) {
  const size_t slash = token.find('/');
  if (token.size() <= 2 || slash == std::string::npos) return false;
  int t = 0;
  int d = missingDewPoint;
  const std::string dew = token.substr(slash + 1);
  if (!readSignedTemperature(token.substr(0, slash), t) || (!dew.empty() && !readSignedTemperature(dew, d))) {
    return false;
  }
  temperature = t;
  dewPoint = d;
  return true;
}

bool parseValidity(int& fromDay, int& fromHour, int& toDay, int& toHour, const std::string& token) {
  int v[4] = {};
  if (token.size() == 6) {
    if (!readDigits(token, 0, 2, v[0]) || !readDigits(token, 2, 2, v[1]) || !readDigits(token, 4, 2, v[3])) return false;
    v[2] = v[0];
  } else if (token.size() != 9 || token[4] != '/' || !readDigits(token, 0, 2, v[0]) || !readDigits(token, 2, 2, v[1]) ||
             !readDigits(token, 5, 2, v[2]) || !readDigits(token, 7, 2, v[3])) {
    return false;
  }
  // Days of a month and hours up to 24 only: an issue time without its "Z" (011530) is no validity.
  if (v[0] < 1 || v[0] > 31 || v[2] < 1 || v[2] > 31 || v[1] > 24 || v[3] > 24) return false;
  fromDay = v[0];
  fromHour = v[1];
  toDay = v[2];
  toHour = v[3];
  return true;
}

bool parseClouds(Ceiling::Type& amount, int& heightFeet, Ceiling::Convection& convection, const std::string& token) {
  if (token == "SKC" || token == "NSC" || token == "NCD" || token == "CLR") {
    amount = Ceiling::SkyClear;
    heightFeet = -1;
    convection = Ceiling::NoConvection;
    return true;
  }
  Ceiling::Type a = Ceiling::NoCloudGroup;
  int hundreds = -1;
  if (token.size() < 6 || !readCloudAmount(token, a)) return false;
  const Ceiling::Convection c = convectionOf(token.substr(6));
  const bool heightUnknown = token.compare(3, 3, "///") == 0;
  if (!heightUnknown && !readDigits(token, 3, 3, hundreds)) return false;
  // Nothing measured and no cloud named: the group says nothing about the sky.
  if (a == Ceiling::AmountUnknown && heightUnknown && c == Ceiling::NoConvection) return false;
  amount = a;
  heightFeet = heightUnknown ? -1 : hundreds * 100;
  convection = c;
  return true;
}

bool parseVerticalVisibility(int& heightFeet, const std::string& token) {
  if (token.size() != 5 || token.compare(0, 2, "VV") != 0) return false;
  if (token.compare(2, 3, "///") == 0) {
    heightFeet = -1;
    return true;
  }
  int hundreds = 0;
  if (!readDigits(token, 2, 3, hundreds)) return false;
  heightFeet = hundreds * 100;
  return true;
}

bool parseWind(int& direction, double& speed, double& gust, const std::string& token) {
  double factor = 1.0;
  size_t end = 0;
  if (isStringSuffixEqual(token, std::string("KT"))) {
    end = token.size() - 2;
  } else if (isStringSuffixEqual(token, std::string("MPS"))) {
    end = token.size() - 3;
    factor = 1.0 / units::METRES_PER_SECOND_PER_KNOT;
  } else {
    return false;
  }
  // dddff[f][Gff[f]]: the speed and the gust have two or three digits.
  const size_t gustMark = token.find('G', 3);
  const size_t speedEnd = gustMark == std::string::npos || gustMark > end ? end : gustMark;
  const size_t speedDigits = speedEnd - 3;
  int dir = -1;
  int spd = 0;
  if (token.size() <= 6 || speedDigits < 2 || speedDigits > 3) return false;
  if (token.compare(0, 3, "VRB") != 0 && !readDigits(token, 0, 3, dir)) return false;
  if (!readDigits(token, 3, speedDigits, spd)) return false;
  int gst = -1;
  if (speedEnd != end) {
    const size_t gustDigits = end - speedEnd - 1;
    if (gustDigits < 2 || gustDigits > 3 || !readDigits(token, speedEnd + 1, gustDigits, gst)) return false;
  }
  direction = dir;
  speed = spd * factor;
  if (gst >= 0) gust = gst * factor;
  return true;
}

bool parseFM(int& day, int& hour, int& minute, const std::string& token) {
  if (token.size() != 8 || token.compare(0, 2, "FM") != 0) return false;
  return readDigits(token, 2, 2, day) && readDigits(token, 4, 2, hour) && readDigits(token, 6, 2, minute);
}

bool parseTrendTime(std::string_view prefix, int& hour, int& minute, const std::string& token) {
  int h = 0;
  int m = 0;
  if (token.size() != 6 || token.compare(0, 2, prefix) != 0 || !readDigits(token, 2, 2, h) || !readDigits(token, 4, 2, m)) {
    return false;
  }
  if (h > 24 || m > 59) return false;
  hour = h;
  minute = m;
  return true;
}

bool parseTrendPeriod(int& fromHour, int& fromMinute, int& toHour, int& toMinute, const std::string& token) {
  int v[4] = {};
  if (token.size() != 9 || token[4] != '/' || !readDigits(token, 0, 2, v[0]) || !readDigits(token, 2, 2, v[1]) ||
      !readDigits(token, 5, 2, v[2]) || !readDigits(token, 7, 2, v[3])) {
    return false;
  }
  if (v[0] > 24 || v[1] > 59 || v[2] > 24 || v[3] > 59) return false;
  fromHour = v[0];
  fromMinute = v[1];
  toHour = v[2];
  toMinute = v[3];
  return true;
}

bool parseVariableWind(int& fromDirection, int& toDirection, const std::string& token) {
  if (token.size() != 7 || token[3] != 'V') return false;
  return readDigits(token, 0, 3, fromDirection) && readDigits(token, 4, 3, toDirection);
}

bool parseIssueTime(int& day, int& hour, int& minute, const std::string& token) {
  int v[3] = {};
  if (token.size() != 7 || token[6] != 'Z' || !readDigits(token, 0, 2, v[0]) || !readDigits(token, 2, 2, v[1]) ||
      !readDigits(token, 4, 2, v[2])) {
    return false;
  }
  // A day of a month and a time of day, or no issue time at all (123456Z is no "34:56").
  if (v[0] < 1 || v[0] > 31 || v[1] > 23 || v[2] > 59) return false;
  day = v[0];
  hour = v[1];
  minute = v[2];
  return true;
}

bool parseVisibility(int& visibility, VisibilityBound& bound, const std::string& token, const std::string& next) {
  if (visibility >= 0) return false;
  bound = VisibilityBound::Exact;
  if (isUnsignedDecimal(token)) {
    const double value = allDigits(token) && token.size() <= 9 ? digitsValue(token) : convertStringTo<double>(token);
    double fraction = 0.0;
    VisibilityBound fractionBound = VisibilityBound::Exact;
    // Only a plain fraction in miles completes a whole number ("1 1/2SM"); a second plain number is
    // the lowest visibility in one direction, not a part of the first.
    const bool milesFollow = next.find('/') != std::string::npos && readMilesGroup(next, fraction, fractionBound) &&
                             fractionBound == VisibilityBound::Exact;
    // Metres are four digits; other plain numbers (turbulence and icing groups 520003) are no
    // visibility.
    if (!milesFollow && token.size() != 4) return false;
    const double metres = milesFollow ? value * metresPerUnit(next.substr(next.size() - 2)) + fraction : value;
    if (!fitsInt(metres)) return false;
    visibility = roundHalfAway(metres);
    return true;
  }
  // A visibility without a directional variation may carry NDV (no directional variation).
  const std::string group = isStringSuffixEqual(token, std::string("NDV")) && token.size() > 3
                                ? token.substr(0, token.size() - 3)
                                : token;
  if (group != token && allDigits(group) && group.size() == 4) {
    visibility = digitsValue(group);
    return true;
  }
  double metres = 0.0;
  if (!readMilesGroup(token, metres, bound) || !fitsInt(metres)) return false;
  visibility = roundHalfAway(metres);
  return true;
}

bool parseAltimeterSetting(double& pressure, const std::string& token) {
  if (token.size() < 2 || (token[0] != 'Q' && token[0] != 'A')) return false;
  const std::string rest = token.substr(1);
  if (!allDigits(rest) || rest.size() > 4) return false;
  const int n = digitsValue(rest);
  pressure = token[0] == 'Q' ? n : n * 0.01 * units::HECTOPASCALS_PER_INCH_OF_MERCURY;
  return true;
}
