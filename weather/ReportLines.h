#ifndef VANTREL_REPORTLINES_H
#define VANTREL_REPORTLINES_H

#include <list>
#include <string>

// A METAR or TAF as received: its lines in order, each line's tokens in order.
using ReportLines = std::list<std::list<std::string>>;

#endif
