/*
 * Turns one decoded group of a METAR or TAF into an English phrase for the pilot. translateGroup
 * picks the wording by the group's kind and hands the kinds that need units, unknown values or
 * several forms to helpers. The meaning of values depends on the kind, so each helper relies on
 * being called for its own kind. Nothing is kept between calls, and a group that was not decoded
 * gives an empty string.
 */
#include "groupTranslation.h"

#include "convertTo.h"
#include "metarGroups.h"
#include "UnitConverter.h"

#include <sstream>

namespace {

// Indexed by Ceiling::Type, so the order must follow that enum. AmountUnknown has no text here and
// must be ruled out before the lookup.
const char* const ceilingTranslation[] = {"sky clear", "few", "scattered", "broken", "overcast"};
const char* const groupDegree = "\xC2\xB0";

// A negative value gets no zero in front, which would otherwise read "0-1".
std::string groupTwoDigits(int value) {
  return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

// Goes through metres per second: 15 kt is about 7.72 m/s, or 27.8 km/h, and gives 28.
int kilometresPerHour(double knots) {
  return roundHalfAway(knots * units::METRES_PER_SECOND_PER_KNOT * units::perMetrePerSecond(units::KILOMETRES_PER_HOUR));
}

int fahrenheit(int celsius) {
  return roundHalfAway(units::fromCelsius(celsius, units::FAHRENHEIT));
}

std::string validity(const int* v) {
  std::ostringstream out;
  // v holds from day, from hour, to day, to hour. 1212/1218 stays within day 12 and names the day
  // once; 1218/1318 needs both days. The six-digit form arrives with both days equal and takes the
  // short wording.
  if (v[0] == v[2]) {
    out << "Valid from " << v[1] << " to " << v[3] << " UTC at day " << v[0] << " of this month";
  } else {
    out << "Valid from " << v[1] << " UTC of day " << v[0] << " to " << v[3] << " UTC of day " << v[2]
        << " of this month";
  }
  return out.str();
}

std::string wind(const WeatherGroup& g) {
  // 00000KT: no direction to give, and "from 0° at 0kt" would read as a wind from the north.
  if (roundHalfAway(g.speed) == 0 && g.gust < 0) return "Wind calm";
  std::ostringstream out;
  // A direction of -1 stands for VRB.
  if (g.values[0] < 0) {
    out << "Wind variable";
  } else {
    out << "Wind from " << g.values[0] << groupDegree;
  }
  // Both units are worked out from the unrounded speed. 05MPS is 9.72 kt and shows as 10kt
  // (18km/h); going from the rounded 10 kt would give 19.
  out << " at " << roundHalfAway(g.speed) << "kt (" << kilometresPerHour(g.speed) << "km/h)";
  if (g.gust >= 0) out << " gusts: " << roundHalfAway(g.gust) << "kt (" << kilometresPerHour(g.gust) << "km/h)";
  return out.str();
}

std::string height(int feet) {
  return std::to_string(feet) + "feet (" + std::to_string(roundHalfAway(feet * units::METRES_PER_FOOT)) + "m) AGL";
}

// An automatic station writes "///" for what it could not measure; the pilot reads what is unknown.
std::string clouds(const WeatherGroup& g) {
  // Must come first: a clear sky carries the height -1 and would otherwise be told as clouds of
  // unknown height.
  if (g.amount == Ceiling::SkyClear) return "No significant clouds";
  static const char* const kinds[] = {"Clouds", "Cumulonimbus clouds", "Towering cumulus clouds"};
  const bool amountKnown = g.amount != Ceiling::AmountUnknown;
  const bool heightKnown = g.values[0] >= 0;
  // Indexed by Ceiling::Convection, so kinds must keep the order of that enum.
  std::string text = kinds[g.convection];
  if (amountKnown) text += std::string(" ") + ceilingTranslation[g.amount];
  if (heightKnown) text += " at " + height(g.values[0]);
  // What is known is already in the text, and only the gaps are added. BKN025CB reads
  // "Cumulonimbus clouds broken at 2500feet (762m) AGL", and ///015 reads "Clouds at 1500feet
  // (457m) AGL, amount unknown".
  if (!amountKnown && !heightKnown) return text + ", amount and height unknown";
  if (!amountKnown) return text + ", amount unknown";
  return heightKnown ? text : text + ", height unknown";
}

std::string verticalVisibility(const WeatherGroup& g) {
  // VV/// arrives as -1: the sky is obscured but no height was measured.
  if (g.values[0] < 0) return "Sky obscured";
  return "Sky obscured, vertical visibility " + height(g.values[0]);
}

std::string celsius(int value) {
  std::ostringstream out;
  out << value << " " << groupDegree << "C (" << fahrenheit(value) << " " << groupDegree << "F)";
  return out.str();
}

std::string temperature(const int* v) {
  const std::string text = "Temperature: " + celsius(v[0]);
  // A group such as 15/ has no dew point. missingDewPoint is a marker and must not reach celsius
  // as if it were a reading.
  return v[1] == missingDewPoint ? text : text + " Dewpoint: " + celsius(v[1]);
}

// FM1100, TL1300, AT2000 of a METAR trend: a time of the report's day.
std::string trendTime(const char* word, const int* v) {
  // Only the minutes are padded, so FM0905 reads "Valid from 9:05 UTC".
  return std::string("Valid ") + word + " " + std::to_string(v[0]) + ":" + groupTwoDigits(v[1]) + " UTC";
}

// 1000/1200 of a METAR trend: hours and minutes of the report's day.
std::string trendPeriod(const int* v) {
  return "Valid from " + std::to_string(v[0]) + ":" + groupTwoDigits(v[1]) + " to " + std::to_string(v[2]) + ":" +
         groupTwoDigits(v[3]) + " UTC";
}

std::string altimeter(double hectopascals) {
  // The pressure is held in hectopascals whichever unit the station used, and both are shown:
  // A2992 is about 1013.2 hPa and reads 1013mBar and 29.92Hg.
  return "QNH/Altimeter Setting: " + std::to_string(roundHalfAway(hectopascals)) + "mBar " +
         roundToString<char>(hectopascals * units::INCHES_OF_MERCURY_PER_HECTOPASCAL, 2) + "Hg";
}

std::string weather(const WeatherGroup& g) {
  std::string out;
  for (const Phenomena::Data& data : g.phenomena) {
    // One token can hold several entries, since a sign is stored as an entry of its own: +RA gives
    // two, joined by a space in the order they were read.
    if (!out.empty()) out += ' ';
    out += data.getTranslation();
  }
  return out;
}

std::string visibility(const WeatherGroup& g) {
  static const char* const bounds[] = {"", "more than ", "less than "};
  const int metres = g.values[0];
  // bounds is indexed by the number of the VisibilityBound, so both must keep the same order. P6SM
  // arrives as 9656 m with MoreThan and reads "Visibility more than 5.21NM (9.7km)".
  return std::string("Visibility ") + bounds[static_cast<int>(g.bound)] +
         roundToString<char>(metres / units::METRES_PER_NAUTICAL_MILE, 2) + "NM (" + roundToString<char>(metres / 1000.0, 1) +
         "km)";
}

}  // namespace

std::string translateGroup(const WeatherGroup& g) {
  const int* v = g.values;
  // There is no default, so a compiler that checks switches over enums can point out a newly added
  // kind; until it gets a case, such a kind gives an empty string.
  switch (g.kind) {
    case WeatherGroup::Validity: return validity(v);
    case WeatherGroup::From:
      // v holds day, hour, minute, while the sentence puts the day last: FM121530 reads "Valid
      // from 15:30 UTC of day 12 of this month".
      return "Valid from " + std::to_string(v[1]) + ":" + groupTwoDigits(v[2]) + " UTC of day " + std::to_string(v[0]) +
             " of this month";
    case WeatherGroup::TrendFrom: return trendTime("from", v);
    case WeatherGroup::TrendUntil: return trendTime("until", v);
    case WeatherGroup::TrendAt: return trendTime("at", v);
    case WeatherGroup::TrendPeriod: return trendPeriod(v);
    case WeatherGroup::Wind: return wind(g);
    case WeatherGroup::VariableWind:
      return "Wind variable from " + std::to_string(v[0]) + groupDegree + " to " + std::to_string(v[1]) + groupDegree;
    case WeatherGroup::Clouds: return clouds(g);
    case WeatherGroup::VerticalVisibility: return verticalVisibility(g);
    case WeatherGroup::Cavok: return "Clouds and visibility ok";
    case WeatherGroup::Tempo: return "Temporary weather changes:";
    case WeatherGroup::Becoming: return "Becoming:";
    case WeatherGroup::Intermittent: return "Intermittent weather changes:";
    case WeatherGroup::NoSignificantChange: return "No significant changes expected in the following 2 hours.";
    case WeatherGroup::NoSignificantWeather: return "No significant weather";
    case WeatherGroup::ToweringCumulus: return "Towering cumulus clouds";
    case WeatherGroup::Cumulonimbus: return "Cumulonimbus clouds";
    case WeatherGroup::Probability: return std::to_string(v[0]) + "% probability:";
    case WeatherGroup::Temperature: return temperature(v);
    case WeatherGroup::Altimeter: return altimeter(g.pressure);
    case WeatherGroup::IssueTime:
      return "Issue time: " + groupTwoDigits(v[1]) + ":" + groupTwoDigits(v[2]) + " of day " + std::to_string(v[0]) +
             " of this month";
    case WeatherGroup::Weather: return weather(g);
    case WeatherGroup::Visibility: return visibility(g);
    case WeatherGroup::NoReport: return "The station sent no report";
    case WeatherGroup::Cancelled: return "This forecast was cancelled and does not apply";
    case WeatherGroup::NotDecoded: break;
  }
  return std::string();
}
