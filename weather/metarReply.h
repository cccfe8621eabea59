#ifndef VANTREL_METARREPLY_H
#define VANTREL_METARREPLY_H

#include "IChartElementReport.h"

#include <cstddef>
#include <list>
#include <memory>

// Cuts the plain-text reply of the METAR/TAF service into reports: blank lines (empty or only
// blanks, tabs and carriage returns) separate reports, line feeds lines, blanks and tabs words. A
// report whose first word is TAF is a Taf, any other a Metar.
std::list<std::unique_ptr<IChartElementReport>> splitMetarReply(const char* text, size_t length);

#endif
