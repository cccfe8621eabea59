#ifndef VANTREL_WEATHERGROUP_H
#define VANTREL_WEATHERGROUP_H

#include "Ceiling.h"
#include "Phenomena.h"
#include "metarGroups.h"

#include <list>
#include <string_view>

// What one token of a METAR or TAF line means, as GroupReader found it. Only the fields of the
// group's kind are set.
struct WeatherGroup {
  enum Kind {
    NotDecoded,
    Validity,
    From,
    TrendFrom,
    TrendUntil,
    TrendAt,
    TrendPeriod,
    Wind,
    VariableWind,
    Clouds,
    VerticalVisibility,
    Cavok,
    Tempo,
    Becoming,
    Intermittent,
    NoSignificantChange,
    NoSignificantWeather,
    ToweringCumulus,
    Cumulonimbus,
    Probability,
    Temperature,
    Altimeter,
    IssueTime,
    Weather,
    Visibility,
    NoReport,
    Cancelled
  };

  Kind kind = NotDecoded;
  // Validity: from day, from hour, to day, to hour. From and IssueTime: day, hour, minute.
  // TrendFrom, TrendUntil and TrendAt: hour, minute. TrendPeriod: from hour and minute, until hour
  // and minute. VariableWind: from and to direction.
  // Probability: percent. Temperature: temperature and dew point (missingDewPoint when not given).
  // Wind: direction (-1 variable). Clouds and VerticalVisibility: height in feet (-1 none given).
  // Visibility: metres.
  int values[4] = {-1, -1, -1, -1};
  // Wind: speed and gust in knots (gust -1 when none).
  double speed = -1.0;
  double gust = -1.0;
  // Altimeter: hectopascals.
  double pressure = -1.0;
  VisibilityBound bound = VisibilityBound::Exact;
  Ceiling::Type amount = Ceiling::NoCloudGroup;
  Ceiling::Convection convection = Ceiling::NoConvection;
  std::list<Phenomena::Data> phenomena;
  // The text the group was read from: a token of the line, or one part of a slash-joined weather
  // token (-RA/BR). It points into the line, which must outlive the group.
  std::string_view token;
};

#endif
