#ifndef VANTREL_METARGROUPS_H
#define VANTREL_METARGROUPS_H

// Readers of single METAR and TAF groups. Each takes one token (the visibility reader also the token
// after it), returns true and fills its out-parameters when the token is a group of its kind, and
// returns false otherwise; they do not know where in a report a token stands. Numeric fields must be
// digits: a group with a missing or garbled field ("/////KT", "R27L/1200" as a validity) is refused,
// so that it is shown as not decoded rather than as a wrong value.

#include "Ceiling.h"
#include "Phenomena.h"
#include "roundHalfAway.h"

#include <list>
#include <string>
#include <string_view>

// -SHRA, +TSRA, VCFG: appends the decoded records; a refused token leaves the list as it was.
bool parsePhenomena(std::list<Phenomena::Data>& phenomena, const std::string& token);
// PROB30 (and PROB alone, 0 %).
bool parseProbability(int& percent, const std::string& token);
// The dew point of a temperature group that gives none (25/, M62/: too dry or too cold to measure).
constexpr int missingDewPoint = -9999;
// 12/08, M05/M07 in degrees Celsius; 25/ gives the temperature with missingDewPoint.
bool parseTempAndDewpoint(int& temperature, int& dewPoint, const std::string& token);
// 1212/1318, or the older 121818 (from and to hour on one day).
bool parseValidity(int& fromDay, int& fromHour, int& toDay, int& toHour, const std::string& token);
// BKN015CB, FEW030, FEW020TCU, BKN025///; SKC, NSC, NCD and CLR give SkyClear with height -1. An
// automatic station writes "///" for what it could not measure: BKN/// (height -1), ///015
// (AmountUnknown) and //////CB or //////TCU (convective cloud detected, amount and height unknown);
// a group that tells nothing (//////, /////////) is refused.
bool parseClouds(Ceiling::Type& amount, int& heightFeet, Ceiling::Convection& convection, const std::string& token);
// VV002 (an obscured sky, 200 ft); VV/// gives -1, not measured.
bool parseVerticalVisibility(int& heightFeet, const std::string& token);
// 27015KT, 24010G25KT, VRB02KT, 05005MPS, 340112KT: direction -1 for VRB, speeds in knots; without
// a gust the gust is left as it was, so the caller's "none" stands.
bool parseWind(int& direction, double& speed, double& gust, const std::string& token);
// FM121530
bool parseFM(int& day, int& hour, int& minute, const std::string& token);
// The time of a METAR trend: FM1100 (from), TL1300 (until), AT2000 (at) for the prefix FM, TL or AT;
// hours up to 24 (TL2400 is midnight).
bool parseTrendTime(std::string_view prefix, int& hour, int& minute, const std::string& token);
// The period of a METAR trend: 1000/1200 or 2300/0100, from and until hours and minutes of the
// report's day (hours up to 24).
bool parseTrendPeriod(int& fromHour, int& fromMinute, int& toHour, int& toMinute, const std::string& token);
// 180V240
bool parseVariableWind(int& fromDirection, int& toDirection, const std::string& token);
// 121150Z
bool parseIssueTime(int& day, int& hour, int& minute, const std::string& token);
// How a visibility group bounds the distance: P6SM is more than 6 miles, M1/4SM less than a quarter
// of a mile.
enum class VisibilityBound { Exact, MoreThan, LessThan };
// 9999, 0800 (metres are four digits), P6SM, M1/4SM, 1/2SM, 9999NDV, and a whole number of miles
// followed by its fraction in next (1 followed by 1/2SM gives 2414 m). Metres; refused when visibility is already 0 or more on
// entry, so that a reader starting from -1 takes only the first visibility it meets.
bool parseVisibility(int& visibility, VisibilityBound& bound, const std::string& token, const std::string& next);
// Q1013, A2992: hectopascals (inches read with the exact factor: A2992 is 1013.205977 hPa).
bool parseAltimeterSetting(double& pressure, const std::string& token);

#endif
