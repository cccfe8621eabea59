#ifndef VANTREL_GROUPREADER_H
#define VANTREL_GROUPREADER_H

#include "IChartElementReport.h"
#include "WeatherGroup.h"

#include <list>
#include <string>

// Decides what each token of one METAR or TAF line means, trying the group readers of metarGroups.h
// in a fixed order; the first that takes a token decides. The translation, the sky summary and the
// comparison with other decoders all read reports through it, so they agree on every token.
// One reader per line: only the first visibility of a line is taken, and nothing after "RMK"
// (remarks are free text whose numbers would read as groups). The station identifier of a report's
// first line is never read as a group (WSSS is no "wind shear, sandstorm"). The kind of report
// decides what a period reads as: in a TAF 1012/1018 is days and hours, in a METAR's trend
// 1000/1200 hours and minutes of the report's day.
class GroupReader {
 public:
  explicit GroupReader(IChartElementReport::Type kind) : kind(kind) {}

  // token is the token to read, next the one after it in the line (empty at the end of the line).
  WeatherGroup read(const std::string& token, const std::string& next);

  // Every token of a line of a report of the kind in order; a weather token joined by slashes
  // (-RA/BR) gives a group for each part. reportStart: the line is the report's first, which holds
  // its station.
  static std::list<WeatherGroup> readLine(const std::list<std::string>& line, bool reportStart,
                                          IChartElementReport::Type kind);
  // The station identifier of a report's first line: the token after the report kind and its
  // amendment words, or the first token; end() when there is none.
  static std::list<std::string>::const_iterator stationOf(const std::list<std::string>& line);

 private:
  bool readTimes(const std::string& token, WeatherGroup& group) const;

  IChartElementReport::Type kind;
  bool visibilitySeen = false;
  bool inRemarks = false;
};

#endif
