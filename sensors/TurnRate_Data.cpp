/*
 * Prints a turn rate record as one diagnostic line.
 */
#include "TurnRate_Data.h"

#include "diagnostics.h"

void TurnRate_Data::print() const {
  diag("TurnRate: %f °/s    timeStamp: %i\n", turnRate, static_cast<int>(timeStamp));
}
