#ifndef VANTREL_AIRPORTSALONGROUTE_H
#define VANTREL_AIRPORTSALONGROUTE_H

#include "IProcedure.h"

#include <list>
#include <vector>

class IChartElementSource;

// Which kinds of airport the search lets in besides ordinary ones; each kind left out when false.
struct AirportKinds {
  bool heliports = false;
  bool withoutIdent = false;
  bool closed = false;
  bool privateAirports = false;
  bool gliderSites = false;
};

// The element indexes of the airports within width / 2 metres of the courses (flown in their
// order), ordered along them: an airport goes with the leg that came closest to it, the earlier
// leg on a tie. Only the area leaves along the courses are read, and only the elements their
// summaries mark as airports are loaded.
std::list<int> findAirportsInCorridor(IChartElementSource* chart, const std::vector<CourseList>& courses, double width,
                                      const AirportKinds& kinds);

#endif
