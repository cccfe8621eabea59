#ifndef VANTREL_PROCEDURELOCATION_H
#define VANTREL_PROCEDURELOCATION_H

#include "ChartPosition.h"

// Where a procedure leads: a free position (index -1), or the chart element of that index at its
// position.
struct ProcedureLocation {
  ChartPosition position{0, 0};
  int index = -1;

  bool isChartElement() const { return index >= 0; }
};

// One point of a procedure's course; entry marks the points of the way into the procedure.
struct CourseElement {
  ChartPosition position{0, 0};
  bool entry = false;
};

#endif
