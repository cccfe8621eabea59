#ifndef VANTREL_SKYCONDITIONOF_H
#define VANTREL_SKYCONDITIONOF_H

#include "ReportLines.h"
#include "SkyCondition.h"

// The summary of a METAR's lines (its trend lines included) for the map symbol; longitude in
// degrees, east positive, turns the issue time into local solar time for day and night.
SkyCondition skyConditionOf(const ReportLines& lines, double longitude);

#endif
