#ifndef VANTREL_GROUPREADER_H
#define VANTREL_GROUPREADER_H

#include "WeatherGroup.h"

#include <list>
#include <string>

// Decides what each token of one METAR or TAF line means, trying the group readers of metarGroups.h
// in a fixed order; the first that takes a token decides. The translation, the sky summary and the
// comparison with other decoders all read reports through it, so they agree on every token.
// One reader per line: only the first visibility of a line is taken, and nothing after "RMK"
// (remarks are free text whose numbers would read as groups).
class GroupReader {
 public:
  // token is the token to read, next the one after it in the line (empty at the end of the line).
  WeatherGroup read(const std::string& token, const std::string& next);

  // Every token of a line in order.
  static std::list<WeatherGroup> readLine(const std::list<std::string>& line);

 private:
  bool visibilitySeen = false;
  bool inRemarks = false;
};

#endif
