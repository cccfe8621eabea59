#ifndef VANTREL_IATA2ICAO_H
#define VANTREL_IATA2ICAO_H

#include <string>
#include <unordered_map>

// IATA airport codes to the identifiers under which the chart data hold the airports (mostly ICAO
// location indicators), built from iata2icaoPairs before main runs and never changed afterwards,
// so any thread may read it. A code listed more than once keeps its first identifier.
extern const std::unordered_map<std::string, std::string> iata2icao;

// The identifier stored under this code, letter case ignored (no trimming), or an empty string,
// the same one for every miss. Valid until the program ends; allocates nothing.
const std::string& getICAOForIATACode(const std::string& iata);

#endif
