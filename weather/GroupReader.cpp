/*
 * Decodes one line of a METAR or TAF into groups, token by token. readLine makes a fresh reader
 * for the line, sets the station identifier aside and passes each other token to read, which tries
 * the parsers in a fixed order until one accepts. What read leaves undecoded gets a last try as
 * weather joined by slashes. The reader remembers only whether the remarks have begun and whether
 * a visibility was seen, so tokens must be given in their order on the line.
 */
#include "GroupReader.h"

#include "metarGroups.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

struct Keyword {
  std::string_view token;
  WeatherGroup::Kind kind;
};

// Matched against the whole token. TCU and CB stand here for tokens of their own; cloud type
// attached to a layer is filled in by parseClouds.
const Keyword keywords[] = {{"CAVOK", WeatherGroup::Cavok},
                            {"TEMPO", WeatherGroup::Tempo},
                            {"BECMG", WeatherGroup::Becoming},
                            {"INTER", WeatherGroup::Intermittent},
                            {"NIL", WeatherGroup::NoReport},
                            {"CNL", WeatherGroup::Cancelled},
                            {"NOSIG", WeatherGroup::NoSignificantChange},
                            {"NSW", WeatherGroup::NoSignificantWeather},
                            {"TCU", WeatherGroup::ToweringCumulus},
                            {"CB", WeatherGroup::Cumulonimbus}};

bool readKeyword(const std::string& token, WeatherGroup& group) {
  for (const Keyword& keyword : keywords) {
    if (token == keyword.token) {
      group.kind = keyword.kind;
      return true;
    }
  }
  return false;
}

bool readWindAndClouds(const std::string& token, WeatherGroup& group) {
  // The meaning of the values depends on the kind: for Wind the first is the direction, for
  // VariableWind the first two are its limits. Set the kind together with them, or a reader of the
  // group will misread the numbers.
  int* v = group.values;
  if (parseWind(v[0], group.speed, group.gust, token)) {
    group.kind = WeatherGroup::Wind;
    return true;
  }
  if (parseVariableWind(v[0], v[1], token)) {
    group.kind = WeatherGroup::VariableWind;
    return true;
  }
  if (parseClouds(group.amount, v[0], group.convection, token)) {
    group.kind = WeatherGroup::Clouds;
    return true;
  }
  if (parseVerticalVisibility(v[0], token)) {
    group.kind = WeatherGroup::VerticalVisibility;
    return true;
  }
  return false;
}

bool readValues(const std::string& token, WeatherGroup& group) {
  int* v = group.values;
  if (parseProbability(v[0], token)) {
    group.kind = WeatherGroup::Probability;
    return true;
  }
  if (parseTempAndDewpoint(v[0], v[1], token)) {
    group.kind = WeatherGroup::Temperature;
    return true;
  }
  if (parseAltimeterSetting(group.pressure, token)) {
    group.kind = WeatherGroup::Altimeter;
    return true;
  }
  if (parseIssueTime(v[0], v[1], v[2], token)) {
    group.kind = WeatherGroup::IssueTime;
    return true;
  }
  if (parsePhenomena(group.phenomena, token)) {
    group.kind = WeatherGroup::Weather;
    return true;
  }
  return false;
}

// -RA/BR: a group for each part, appended only when every part is weather.
bool readJoinedWeather(const std::string& token, std::list<WeatherGroup>& groups) {
  if (token.find('/') == std::string::npos) return false;
  std::list<WeatherGroup> parts;
  const std::string_view text(token);
  // "-RA/BR" gives the parts 0 to 3 and 4 to 6, then begin is 7 and the loop ends. The <= lets a
  // slash at the end produce an empty part, which is put to the parser like the others.
  for (size_t begin = 0; begin <= text.size();) {
    const size_t end = std::min(text.find('/', begin), text.size());
    WeatherGroup part;
    part.token = text.substr(begin, end - begin);
    // One part that is not weather rejects the whole token. The parts are still in their own list
    // then, so groups is left as it was.
    if (!parsePhenomena(part.phenomena, std::string(part.token))) return false;
    part.kind = WeatherGroup::Weather;
    parts.push_back(std::move(part));
    begin = end + 1;
  }
  groups.splice(groups.end(), parts);
  return true;
}

}  // namespace

bool GroupReader::readTimes(const std::string& token, WeatherGroup& group) const {
  int* v = group.values;
  // A METAR has no validity: its trend's period is a time of the report's day.
  if (kind == IChartElementReport::METAR && parseTrendPeriod(v[0], v[1], v[2], v[3], token)) {
    group.kind = WeatherGroup::TrendPeriod;
    return true;
  }
  if (kind != IChartElementReport::METAR && parseValidity(v[0], v[1], v[2], v[3], token)) {
    group.kind = WeatherGroup::Validity;
    return true;
  }
  // This form fills three values, the trend times below only two. It is tried first because both
  // kinds can begin with FM.
  if (parseFM(v[0], v[1], v[2], token)) {
    group.kind = WeatherGroup::From;
    return true;
  }
  static const Keyword trendTimes[] = {
      {"FM", WeatherGroup::TrendFrom}, {"TL", WeatherGroup::TrendUntil}, {"AT", WeatherGroup::TrendAt}};
  for (const Keyword& time : trendTimes) {
    if (parseTrendTime(time.token, v[0], v[1], token)) {
      group.kind = time.kind;
      return true;
    }
  }
  return false;
}

WeatherGroup GroupReader::read(const std::string& token, const std::string& next) {
  WeatherGroup group;
  // From RMK on, read returns its group untouched, so that free text in the remarks is not taken
  // for weather data.
  if (token.size() == 3 && token == "RMK") inRemarks = true;
  if (inRemarks) return group;
  // The first parser that accepts decides the kind, so the order is part of the result. Visibility
  // comes last, after the more specific forms have had their chance.
  if (readTimes(token, group) || readWindAndClouds(token, group) || readKeyword(token, group) ||
      readValues(token, group)) {
    return group;
  }
  // The variable carries a value both ways: the parser receives -1 before the line's first
  // visibility and 0 after it, and returns the reading in the same place.
  int visibility = visibilitySeen ? 0 : -1;
  // The following token is passed along because a visibility can be split, as in "1 1/2SM". It is
  // not used up: readLine still gives it a turn of its own.
  if (parseVisibility(visibility, group.bound, token, next)) {
    visibilitySeen = true;
    group.kind = WeatherGroup::Visibility;
    group.values[0] = visibility;
  }
  return group;
}

std::list<std::string>::const_iterator GroupReader::stationOf(const std::list<std::string>& line) {
  static const std::string_view kindWords[] = {"METAR", "SPECI", "TAF", "TAF.AMD", "AMD", "COR"};
  // The first token that is no kind word: in "TAF AMD EDDF" it is EDDF. The end of the line means
  // there is none. The iterator points into the given list and is valid only as long as that
  // element.
  return std::find_if(line.begin(), line.end(), [](const std::string& token) {
    return std::find(std::begin(kindWords), std::end(kindWords), token) == std::end(kindWords);
  });
}

std::list<WeatherGroup> GroupReader::readLine(const std::list<std::string>& line, bool reportStart,
                                              IChartElementReport::Type kind) {
  GroupReader reader(kind);
  std::list<WeatherGroup> groups;
  // Stands for the following token after the last one, so that read can take a reference in each
  // case.
  static const std::string none;
  // On a continuation line this is the end, which no token equals, so its first token is decoded
  // like the others.
  const auto station = reportStart ? stationOf(line) : line.end();
  for (auto token = line.begin(); token != line.end(); ++token) {
    const auto next = std::next(token);
    WeatherGroup group;
    // The station skips the parsers, since its letters could otherwise be taken for a group. It is
    // kept in the result with its text only.
    if (token != station) group = reader.read(*token, next == line.end() ? none : *next);
    group.token = *token;
    // The order of the tests matters, because readJoinedWeather appends its parts itself when it
    // succeeds. It runs only for an undecoded token other than the station; if it fails, the token
    // is added as it is. Each token thus leaves at least one group, in the order of the line.
    if (group.kind != WeatherGroup::NotDecoded || token == station || !readJoinedWeather(*token, groups)) {
      groups.push_back(std::move(group));
    }
  }
  return groups;
}
