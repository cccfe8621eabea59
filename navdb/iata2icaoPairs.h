#ifndef VANTREL_IATA2ICAOPAIRS_H
#define VANTREL_IATA2ICAOPAIRS_H

#include <cstddef>

// An IATA airport code and the identifier under which the chart data hold the airport: its ICAO
// location indicator, or a local, country-prefixed or IATA identifier where it has none.
struct IATAPair {
  const char* iata;
  const char* icao;
};

// Generated from public airport lists by tools/generate_iata_table.py: sorted by identifier, letter
// case ignored; a code may appear more than once, and its first pair counts.
extern const IATAPair iata2icaoPairs[];
extern const size_t iata2icaoPairCount;

#endif
