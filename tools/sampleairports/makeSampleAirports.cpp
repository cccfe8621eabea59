// Builds the sample chart data set of the world's airports from the airport list that
// extract_airports.py writes, as build-sample-airports.sh runs both.
// Usage: makeSampleAirports <airports.json> <chart-data folder> <package> <version> <licence> [<licence text>]
#include "OurAirportsList.h"
#include "SampleAirportSet.h"
#include "diagnostics.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    diagText("Usage: makeSampleAirports <airports.json> <chart-data folder> <package> <version> <licence> "
             "[<licence text>]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    diag("makeSampleAirports: cannot read %s\n", argv[1]);
    return 1;
  }
  OurAirportsList list;
  std::string problem;
  if (!list.parse(text.str()) || !SampleAirportSet::holdsReferenceAirports(list, problem)) {
    diag("makeSampleAirports: %s; nothing written\n", problem.empty() ? list.error().c_str() : problem.c_str());
    return 1;
  }
  mkdir(argv[2], 0755);
  if (!SampleAirportSet::write(argv[2], list, {argv[3], argv[4], argv[5], argc == 7 ? argv[6] : ""})) {
    diag("makeSampleAirports: cannot write the data set into %s\n", argv[2]);
    return 1;
  }
  diag("makeSampleAirports: %zu airports written to %s/%s\n", list.entries().size(), argv[2], SampleAirportSet::NAME);
  return 0;
}
