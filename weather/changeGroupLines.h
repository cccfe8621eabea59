#ifndef VANTREL_CHANGEGROUPLINES_H
#define VANTREL_CHANGEGROUPLINES_H

#include "ReportLines.h"

#include <list>
#include <string>

// Cuts the words of a report received as one text (FIS-B products, one-line reports) into lines:
// a line begins at every change group (FM1530 or FM121530, BECMG, TEMPO, INTER, PROB30); a TEMPO
// or INTER right after PROBnn stays on the probability's line, and so does the from-time right
// after a change group's word (BECMG FM1100 TL1300). A station such as FMEE begins no line.
ReportLines changeGroupLines(const std::list<std::string>& words);

#endif
